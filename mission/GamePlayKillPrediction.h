#pragma once
// The weapons' kill prediction where a GamePlay may run the mission: there the bombs are part of
// the objective, so no kill completes it while a bomb is still to blow (and the final shot
// waits for the last kill after the blast). Elsewhere the level's win test answers.
#include "mission/LevelKillPrediction.h"

namespace rl {

class GamePlayKillPrediction final : public KillPrediction {
public:
    ActionType predictKill(int bodyPart) const override;

private:
    LevelKillPrediction level_;
};

} // namespace rl
