/*
 * Spares a kinematic body that has not moved the repeat of Bullet's velocity work. save() lets
 * Bullet do that work and keeps the pose and velocities if the body stood still; unchanged() then
 * compares them with the body.
 */
#include "engine/physics/bullet/StillKinematics.h"

#include <cstring>

namespace rl::physics {
namespace {

// Comparing bits tells 0.0 from -0.0; the fourth float is padding and is left out.
bool sameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

bool sameBits(const btTransform& a, const btTransform& b) {
    for (int row = 0; row < 3; ++row)
        if (!sameBits(a.getBasis()[row], b.getBasis()[row])) return false;
    return sameBits(a.getOrigin(), b.getOrigin());
}

} // namespace

bool StillKinematic::unchanged(const btRigidBody& body, btScalar step) const {
    return step_ != 0.0f && step == step_ && !body.getMotionState() &&
           sameBits(body.getWorldTransform(), pose_) &&
           sameBits(body.getInterpolationWorldTransform(), pose_) &&
           sameBits(body.getLinearVelocity(), linear_) &&
           sameBits(body.getAngularVelocity(), angular_) &&
           sameBits(body.getInterpolationLinearVelocity(), linear_) &&
           sameBits(body.getInterpolationAngularVelocity(), angular_);
}

void StillKinematic::save(btRigidBody& body, btScalar step) {
    // Must be read before saveKinematicState, which copies the current pose into the interpolation
    // transform; afterwards the two would match.
    const bool still = !body.getMotionState() &&
                       sameBits(body.getInterpolationWorldTransform(), body.getWorldTransform());
    body.saveKinematicState(step);
    step_ = still ? step : 0.0f;
    if (!still) return;
    pose_ = body.getWorldTransform();
    linear_ = body.getLinearVelocity();
    angular_ = body.getAngularVelocity();
}

} // namespace rl::physics
