#pragma once
// The weapons' kill prediction, answered by the level's win test.
#include "weapons/KillPrediction.h"

namespace rl {

class LevelKillPrediction final : public KillPrediction {
public:
    ActionType predictKill(int bodyPart) const override;
};

} // namespace rl
