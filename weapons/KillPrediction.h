#pragma once
// The level's prediction of a kill, which picks the slow-motion bullet for the shot that
// finishes the level. The mission installs it on the world (content/Game.cpp); with none
// installed no kill is predicted to do anything (NoAction).
#include "state/SharedTypes.h"

namespace rl {

class KillPrediction {
public:
    virtual ~KillPrediction() = default;
    // What the level's win test would say with one more kill through `bodyPart` counted.
    virtual ActionType predictKill(int bodyPart) const = 0;
};

} // namespace rl
