#pragma once
// Holds a level's later arrivals (waves, helicopters) back while the briefing is shown: the
// objects it lists stay inactive until play starts, then come on once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class ReleaseOnPlay : public Component {
public:
    std::vector<Ref<GameObject>> held;
    bool warnOfWave = false; // tell the player a wave is coming as play starts

    void update() override;
};

} // namespace rl
