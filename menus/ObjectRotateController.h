#pragma once
// A model the player turns by dragging it (a weapon on show): a press on its colliders starts
// the drag, the pointer's horizontal movement turns it about the world's vertical axis, and once
// let go it eases back to the pose it had at creation.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {

class ObjectRotateController : public Component {
public:
    // Pointer pixels to the horizontal drag axis, as the usual mouse axis counts them.
    static constexpr float AxisPerPixel = 0.1f;

    float rotatSpeed = 200.0f;
    bool isMouseDraging = false;
    Quat idleRotation{1, 0, 0, 0};

    void onCreate() override;
    void update() override;

private:
    bool pressedOnThis() const;
    static float dragAxis();
};

} // namespace rl
