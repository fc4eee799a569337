#pragma once
// The mission counts the soldiers marked as its targets (isThisAnimalToKill).
#include "weapons/CountedTargets.h"

namespace rl {

class SoldiersToKill final : public CountedTargets {
public:
    bool isCounted(const NpcBrain& character) const override;
};

} // namespace rl
