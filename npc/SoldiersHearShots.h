#pragma once
// The player's shot alerts every soldier of the world: hunters hunt, the others flee.
#include "weapons/ShotAlarm.h"

namespace rl {

class SoldiersHearShots final : public ShotAlarm {
public:
    void playerFired(World& world) override;
};

} // namespace rl
