#pragma once
// The characters' view of the mission, answered by the running level and game controller.
#include "npc/MissionProgress.h"

namespace rl {

class MissionControllersProgress final : public MissionProgress {
public:
    std::optional<ActionType> levelWinCondition(World& world) override;
    bool startSuccessSequence(World& world) override;
    bool startFailureSequence(World& world) override;
    bool rewardOnKill(World& world, const Vec3& position) override;
};

} // namespace rl
