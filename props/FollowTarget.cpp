/*
 * Moves its object toward the target every frame and turns the start camera to face it.
 */
#include "props/FollowTarget.h"

#include "engine/core/World.h"

namespace rl {

void FollowTarget::onCreate() {
    lookAtTarget();
}

void FollowTarget::update() {
    if (!target) return;
    Transform& self = transform();
    // At speed 0.1, a 0.02 s frame covers 0.002 of the remaining distance.
    self.setPosition(math::lerp(self.position(), target->transform().position(),
                                speed * world().clock.deltaTime));
    lookAtTarget();
}

void FollowTarget::lookAtTarget() {
    if (startcamera && target) startcamera->transform().lookAt(target->transform());
}

} // namespace rl
