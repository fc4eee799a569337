/*
 * Integrates gravity and jumps into a vertical speed kept between steps, then moves the controller
 * once by that speed plus the walk velocity's x and z.
 */
#include "engine/physics/CharacterMotor.h"

namespace rl {

CollisionFlags CharacterMotor::step(CharacterController& controller, const Vec3& walkVelocity,
                                    bool jump, float dt) {
    if (controller.isGrounded()) verticalSpeed_ = jump ? jumpSpeed : -groundedFall;
    verticalSpeed_ += gravity * dt;
    const Vec3 motion(walkVelocity.x * dt, verticalSpeed_ * dt, walkVelocity.z * dt);
    const CollisionFlags flags = controller.move(motion);
    // Without this the character would hang under a ceiling until gravity had used up the rise.
    if (hasFlag(flags, CollisionFlags::Above) && verticalSpeed_ > 0.0f) verticalSpeed_ = 0.0f;
    return flags;
}

} // namespace rl
