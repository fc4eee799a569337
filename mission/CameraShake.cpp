/*
 * Places the camera at a random offset from a fixed rest position each frame until the time runs
 * out.
 */
#include "mission/CameraShake.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace rl {

CameraShake& CameraShake::start(GameObject& camera, float duration, float amount,
                                float decreaseFactor) {
    CameraShake* shake = camera.getComponent<CameraShake>();
    // A shake already due for destruction cannot carry a new one. The rest position is taken only
    // for a new component, as mid-shake it would record a displaced camera.
    if (!shake || shake->destroyRequested()) {
        shake = camera.addComponent<CameraShake>();
        shake->restPosition = camera.transform().localPosition();
    }
    // The longer time wins: 2 seconds left against 1 asked stays 2.
    shake->duration = std::max(shake->duration, duration);
    shake->amount = amount;
    shake->decreaseFactor = decreaseFactor;
    return *shake;
}

void CameraShake::update() {
    if (duration > 0.0f) {
        transform().setLocalPosition(restPosition + Random::insideUnitSphere() * amount);
        duration -= world().clock.deltaTime * decreaseFactor;
        return;
    }
    duration = 0.0f;
    transform().setLocalPosition(restPosition);
    world().destroy(this);
}

void CameraShake::onDisable() {
    transform().setLocalPosition(restPosition);
}

} // namespace rl
