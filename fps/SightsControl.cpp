/*
 * Eases the gun's local position and the camera's field of view towards hip or aiming values each
 * frame, picked by the zoomed flag in PlayerVitals; without vitals the hip values apply.
 */
#include "fps/SightsControl.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "fps/PlayerVitals.h"

namespace rl {

bool SightsControl::isZoomed() const {
    const PlayerVitals* v = vitals.get();
    return v && v->zoomed;
}

Vec3 SightsControl::gunTargetPosition() const {
    return (isZoomed() ? zoomPosition : unzoomPosition) + Vec3(0.0f, switchMove + climbMove, 0.0f);
}

void SightsControl::lateUpdate() {
    const float dt = world().clock.deltaTime;
    if (dt <= 0.0f) return;
    if (Transform* g = gun.get()) {
        // Exponential easing is independent of frame rate: at speed 10, one 0.02 second step
        // covers about 18% of the remaining distance, as do two of 0.01.
        const float blend = 1.0f - std::exp(-moveSpeed * dt);
        g->setLocalPosition(math::lerp(g->localPosition(), gunTargetPosition(), blend));
    }
    if (Camera* c = camera.get()) {
        const float blend = 1.0f - std::exp(-fovSpeed * dt);
        c->fieldOfView = math::lerp(c->fieldOfView, isZoomed() ? zoomFOV : defaultFov, blend);
    }
}

} // namespace rl
