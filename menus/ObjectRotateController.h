#pragma once
// Turns the displayed weapon while the pointer drags across its view, and eases it back to
// its resting pose once let go.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "fps/TouchControls.h"

namespace rl {

class UiRect;

class ObjectRotateController : public Component {
public:
    // The horizontal drag axis: pointer travel in reference pixels, scaled as a mouse axis.
    static constexpr float DragAxisPerPixel = 0.1f;

    float rotatSpeed = 200.0f;
    bool isMouseDraging = false;
    Quat idleRotation{1, 0, 0, 0};
    Ref<UiRect> dragArea; // a drag starts with a press inside it

    void onCreate() override;
    void update() override;

private:
    HeldPointer pointer_;
    std::optional<Vec2> lastPoint_;
};

} // namespace rl
