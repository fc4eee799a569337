/*
 * Passes the weapon side's shot notice on to the soldiers' own alert.
 */
#include "npc/SoldiersHearShots.h"

#include "npc/AI.h"

namespace rl {

void SoldiersHearShots::playerFired(World& world) {
    AI::alertToPlayerShot(world);
}

} // namespace rl
