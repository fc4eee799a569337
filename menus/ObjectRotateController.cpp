#include "menus/ObjectRotateController.h"

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "menus/MenuParts.h"

namespace rl {
namespace {
// The turn's feel: axis times speed, scaled as degrees to radians, is turned as degrees (a
// 100-pixel drag turns the weapon by about 35 degrees).
constexpr float TurnScale = 0.017453292f;
constexpr float EaseBackRate = 2.0f; // of the way home per second
} // namespace

void ObjectRotateController::onCreate() {
    world().clock.timeScale = 1.0f;
    idleRotation = transform().rotation();
}

void ObjectRotateController::update() {
    if (!dragArea) return menu::reportMissing("ObjectRotateController.dragArea");
    const std::optional<Vec2> point = pointer_.track(*dragArea, nullptr);
    isMouseDraging = point.has_value();
    if (!isMouseDraging) {
        lastPoint_.reset();
        const float t = EaseBackRate * world().clock.deltaTime;
        transform().setRotation(math::slerp(transform().rotation(), idleRotation, t));
        return;
    }
    if (lastPoint_) {
        const float axis = (point->x - lastPoint_->x) * DragAxisPerPixel;
        const float degrees = -(axis * rotatSpeed * TurnScale);
        transform().setRotation(math::angleAxis(degrees, math::Up) * transform().rotation());
    }
    lastPoint_ = point;
}

} // namespace rl
