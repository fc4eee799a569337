#include "fps/LookControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "fps/PlayConditions.h"
#include "fps/PlayerInput.h"

namespace rl {
namespace {

// The yaw as the number nearest the middle of the limits, so clamping works across 0/360.
float unwrapInto(float yaw, float minimum, float maximum) {
    const float middle = (minimum + maximum) * 0.5f;
    return yaw + 360.0f * std::round((middle - yaw) / 360.0f);
}

} // namespace

void LookControl::start() {
    senstivity = PlayConditions::of(world()).lookSensitivity();
    input_ = gameObject().getComponentInParent<PlayerInput>();
}

Transform& LookControl::yawTransform() {
    Transform* parent = transform().parent();
    return parent ? *parent : transform();
}

Vec2 LookControl::takeRecoilStep(float dt) {
    const float share = 1.0f - std::exp(-recoilRecovery * dt);
    const Vec2 step{recoilX * share, recoilY * share};
    recoilX -= step.x;
    recoilY -= step.y;
    if (std::abs(recoilX) < 1e-4f) recoilX = 0.0f;
    if (std::abs(recoilY) < 1e-4f) recoilY = 0.0f;
    return step;
}

Vec2 LookControl::recoilTurn(float dt) {
    const Vec2 climb = takeRecoilStep(dt);
    recoilOffset_ += climb;
    const Vec2 back = recoilOffset_ * (1.0f - std::exp(-recoilReturn * dt));
    recoilOffset_ -= back;
    if (glm::length(recoilOffset_) < 1e-4f) recoilOffset_ = Vec2(0.0f);
    return climb - back;
}

void LookControl::update() {
    senstivity = PlayConditions::of(world()).lookSensitivity();
    const float dt = world().clock.deltaTime;
    if (dt <= 0.0f) return;
    const PlayerInput* input = input_.get();
    const Vec2 look = input ? input->lookAxes * senstivity : Vec2(0.0f);
    const Vec2 recoil = recoilTurn(dt);
    const Vec2 turn = look + recoil;
    // Leave the view alone when nothing turns it: the level places the player.
    if (turn.x == 0.0f && turn.y == 0.0f) return settleKickedCamera(dt);
    Transform& body = yawTransform();
    float yaw = unwrapInto(body.eulerAngles().y, minimumX, maximumX);
    yaw = std::clamp(yaw + turn.x, minimumX, maximumX);
    pitch_ = std::clamp(pitch_ + turn.y, minimumY, maximumY);
    applyView(body, yaw);
}

// A weapon's kick tilts the camera itself; the tilt settles back onto the aim as the climb
// does, so the next shot goes where the crosshair is.
void LookControl::settleKickedCamera(float dt) {
    if (&yawTransform() == &transform()) return;
    const Quat aim = math::euler({-pitch_, 0.0f, 0.0f});
    const Quat now = transform().localRotation();
    if (std::abs(glm::dot(now, aim)) > 1.0f - 1e-7f) return;
    transform().setLocalRotation(math::slerp(now, aim, 1.0f - std::exp(-recoilReturn * dt)));
}

// The body turns with the yaw and the camera pitches; without a separate body the camera does both.
void LookControl::applyView(Transform& body, float yaw) {
    if (&body == &transform()) {
        transform().setLocalEulerAngles({-pitch_, yaw, 0.0f});
        return;
    }
    const Vec3 bodyAngles = body.eulerAngles();
    body.setEulerAngles({bodyAngles.x, yaw, bodyAngles.z});
    transform().setLocalEulerAngles({-pitch_, 0.0f, 0.0f});
}

void LookControl::lookAt(const Vec3& worldPoint) {
    const Vec3 to = worldPoint - transform().position();
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    if (flat < 1e-4f && std::abs(to.y) < 1e-4f) return;
    Transform& body = yawTransform();
    const float heading = std::atan2(to.x, to.z) * math::Rad2Deg;
    const float yaw = std::clamp(unwrapInto(heading, minimumX, maximumX), minimumX, maximumX);
    pitch_ = std::clamp(std::atan2(to.y, flat) * math::Rad2Deg, minimumY, maximumY);
    applyView(body, yaw);
}

void LookControl::registerValues() {
    FieldTable<LookControl>()
        .field("senstivity", &LookControl::senstivity)
        .field("minimumX", &LookControl::minimumX)
        .field("maximumX", &LookControl::maximumX)
        .field("recoilX", &LookControl::recoilX)
        .field("recoilY", &LookControl::recoilY)
        .registerAs("LookControl");
}

} // namespace rl
