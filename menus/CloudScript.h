#pragma once
// One drifting cloud of the backdrop's sky. It keeps its own speed along its parent's x; once
// at x -15 or less it has the sky (the EnvironmentScript of "Env") make a new cloud and goes.
#include "engine/core/Component.h"

namespace rl {

class CloudScript : public Component {
public:
    static constexpr float LeaveX = -15.0f;
    static constexpr float SlowestSpeed = -3.0f;

    float velocityValue = 0.0f; // along local x per second, drawn from [-3, 0] at creation

    void onCreate() override;
    void fixedUpdate() override;

private:
    bool replaced_ = false;
};

} // namespace rl
