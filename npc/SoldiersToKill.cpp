/*
 * Decides which characters count as targets; one that is not an AI never does.
 */
#include "npc/SoldiersToKill.h"

#include "npc/AI.h"

namespace rl {

bool SoldiersToKill::isCounted(const NpcBrain& character) const {
    const auto* soldier = dynamic_cast<const AI*>(&character);
    return soldier && soldier->isThisAnimalToKill;
}

} // namespace rl
