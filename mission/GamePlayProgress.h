#pragma once
// The characters' view of the mission where a GamePlay may run it: the level and the game
// controller answer as before; where a GamePlay runs instead, it has taken the end sequences and
// the kill rewards (its own end test runs each frame; it drops no kill rewards).
#include "mission/MissionControllersProgress.h"

namespace rl {

class GamePlayProgress final : public MissionProgress {
public:
    std::optional<ActionType> levelWinCondition(World& world) override;
    bool startSuccessSequence(World& world) override;
    bool startFailureSequence(World& world) override;
    bool rewardOnKill(World& world, const Vec3& position) override;

private:
    MissionControllersProgress controllers_;
};

} // namespace rl
