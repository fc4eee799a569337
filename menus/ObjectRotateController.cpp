#include "menus/ObjectRotateController.h"

#include <optional>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"

namespace rl {
namespace {

constexpr float DegreesPerAxisUnit =
    0.017453292f; // as the turn is written: speed x this, in degrees
constexpr float EaseBackRate = 2.0f;

struct Ray {
    Vec3 origin, direction;
};

// Through a point of the reference canvas, from the camera drawn on top.
std::optional<Ray> pointerRay(const World& world, Vec2 canvasPoint) {
    const std::vector<Camera*> cameras = camerasByDepth(world);
    if (cameras.empty()) return std::nullopt;
    const Mat4 toWorld = glm::inverse(cameras.back()->viewProjectionMatrix());
    const Vec2 ndc = canvasPoint / UiReferenceSize * 2.0f - 1.0f;
    auto unproject = [&](float depth) {
        const Vec4 p = toWorld * Vec4(ndc, depth, 1.0f);
        return Vec3(p) / p.w;
    };
    const Vec3 near = unproject(-1.0f);
    return Ray{near, glm::normalize(unproject(1.0f) - near)};
}

} // namespace

void ObjectRotateController::onCreate() {
    world().clock.timeScale = 1.0f;
    idleRotation = transform().rotation();
}

void ObjectRotateController::update() {
    if (Input::mousePressed(MouseButton::Left) && pressedOnThis()) isMouseDraging = true;
    if (!Input::mouseHeld(MouseButton::Left)) isMouseDraging = false;
    if (isMouseDraging) {
        transform().rotate(math::Up, -(dragAxis() * rotatSpeed * DegreesPerAxisUnit), Space::World);
        return;
    }
    transform().setRotation(
        math::slerp(transform().rotation(), idleRotation, EaseBackRate * world().clock.deltaTime));
}

bool ObjectRotateController::pressedOnThis() const {
    const auto ray = pointerRay(world(), Input::mousePressPosition(MouseButton::Left));
    if (!ray) return false;
    const auto hit = Physics::raycast(ray->origin, ray->direction);
    return hit && hit->transform &&
           (hit->transform == &transform() || hit->transform->isChildOf(transform()));
}

float ObjectRotateController::dragAxis() {
    return Input::mouseDelta().x * AxisPerPixel;
}

} // namespace rl
