#pragma once
// At every step Bullet works out each kinematic body's velocity from the pose it had at the last
// step and the one it has now (btRigidBody::saveKinematicState), which costs a matrix inverse, a
// rotation and an arc cosine. For a body standing still both poses are the one it stood at the
// step before, so the answer is the one it got then; while the body still holds that answer and
// stands there, working it out again would write the same bits, and is skipped.
#include <btBulletDynamicsCommon.h>

namespace rl::physics {

class StillKinematic {
public:
    // Whether saving the body's state for `step` would change nothing.
    bool unchanged(const btRigidBody& body, btScalar step) const;
    // Saves it, remembering the answer when the body stood still.
    void save(btRigidBody& body, btScalar step);

private:
    btTransform pose_;
    btVector3 linear_, angular_;
    btScalar step_ = 0.0f; // 0: nothing remembered
};

} // namespace rl::physics
