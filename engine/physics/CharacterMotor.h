#pragma once
// Gravity and jumping on top of CharacterController::move. A walker keeps one per character and
// calls step() once per update with the horizontal velocity it wants.
#include "engine/physics/CharacterController.h"

namespace rl {

class CharacterMotor {
public:
    float gravity = -9.81f;    // m/s^2 along y
    float jumpSpeed = 5.0f;    // m/s upwards at take-off
    float groundedFall = 1.0f; // downward speed kept on the ground so it stays grounded

    CollisionFlags step(CharacterController& controller, const Vec3& walkVelocity, bool jump,
                        float dt);

    float verticalSpeed() const { return verticalSpeed_; }
    void setVerticalSpeed(float speed) { verticalSpeed_ = speed; }

private:
    float verticalSpeed_ = 0.0f;
};

} // namespace rl
