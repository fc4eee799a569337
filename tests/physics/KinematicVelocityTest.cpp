// A kinematic body's velocity is worked out from its last two poses at every step, whether it
// moved, turned, stood still, had its velocity reset or stepped for a different time.
#include <cstring>
#include <string>

#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include "tests/physics/PhysicsScene.h"

namespace rl::test {
namespace {

// Compares the raw bits of x, y and z, which is stricter than ==: 0 and -0 differ. The fourth
// float of a btVector3 is left out because it is no part of the vector's value.
bool sameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

class KinematicVelocity : public PhysicsScene {
protected:
    void SetUp() override {
        GameObject* crate = object("Crate", {1, 0.5f, 2});
        crate->addComponent<BoxCollider>()->setSize({1, 1, 1});
        body = crate->addComponent<Rigidbody>();
        body->setKinematic(true);
        // A frame is run before Bullet's object list is read. The crate is the only collider in
        // the scene, so entry 0 must be its body.
        frames(1);
        const auto& objects = physics.bulletWorld().getCollisionObjectArray();
        ASSERT_EQ(objects.size(), 1);
        bullet = btRigidBody::upcast(objects[0]);
    }

    // One step of `dt`; the velocities must be Bullet's answer for the pose before and after it.
    void stepAndCheck(float dt, const std::string& what) {
        // Must be read before the frame: the step overwrites this transform with the new pose, and
        // the starting point would be lost.
        const btTransform before = bullet->getInterpolationWorldTransform();
        // The fixed step and the frame length are set alike, so the frame runs one step and dt is
        // the right divisor below.
        world.clock.fixedDeltaTime = dt;
        world.runFrames(1, dt);
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(before, bullet->getWorldTransform(), dt, linear,
                                           angular);
        EXPECT_TRUE(sameBits(bullet->getLinearVelocity(), linear)) << what;
        EXPECT_TRUE(sameBits(bullet->getAngularVelocity(), angular)) << what;
        EXPECT_TRUE(sameBits(bullet->getInterpolationLinearVelocity(), linear)) << what;
        EXPECT_TRUE(sameBits(bullet->getInterpolationAngularVelocity(), angular)) << what;
        const Vec3 reported = body->velocity();
        EXPECT_TRUE(sameBits(btVector3(reported.x, reported.y, reported.z), linear)) << what;
        // Stays true once any step has shown a velocity other than zero.
        moving = moving || linear.length2() > 0.0f || angular.length2() > 0.0f;
    }

    Rigidbody* body = nullptr;
    btRigidBody* bullet = nullptr;
    bool moving = false;
};

TEST_F(KinematicVelocity, FollowsEveryMoveAndEveryStill) {
    Transform& t = body->transform();
    struct Frame {
        const char* what;
        float dt;
        void (*change)(Transform&, Rigidbody&);
    };
    // Poses are absolute and carry over from row to row. The first still row after a change must
    // bring the velocity back to zero: the move from x = 1 to 1.5 in 0.02 s gives 25 m/s, and the
    // row after it must give 0.
    const Frame course[] = {
        {"still", Step, [](Transform&, Rigidbody&) {}},
        {"still again", Step, [](Transform&, Rigidbody&) {}},
        {"turned", Step, [](Transform& t, Rigidbody&) { t.setRotation(math::euler(0, 33, 0)); }},
        {"still after the turn", Step, [](Transform&, Rigidbody&) {}},
        {"still once more", Step, [](Transform&, Rigidbody&) {}},
        {"moved", Step,
         [](Transform& t, Rigidbody&) {
             t.setPosition({1.5f, 0.5f, 2});
         }},
        {"still after the move", Step, [](Transform&, Rigidbody&) {}},
        {"still, velocity reset", Step,
         [](Transform&, Rigidbody& b) {
             // Turning dynamic and kinematic again between steps leaves the pose as it was, so the
             // next step must still report zero.
             b.setKinematic(false);
             b.setKinematic(true);
         }},
        {"moved and turned", Step,
         [](Transform& t, Rigidbody&) {
             t.setPositionAndRotation({1.5f, 0.7f, 2.2f}, math::euler(10, 40, 0));
         }},
        {"still at last", Step, [](Transform&, Rigidbody&) {}},
        {"still to the end", Step, [](Transform&, Rigidbody&) {}},
        {"still, a shorter step", 0.5f * Step, [](Transform&, Rigidbody&) {}},
        {"still, back to the step", Step, [](Transform&, Rigidbody&) {}},
    };
    for (const Frame& f : course) {
        f.change(t, *body);
        stepAndCheck(f.dt, f.what);
    }
    EXPECT_TRUE(moving); // the course did move it, so stale velocities would show
}

} // namespace
} // namespace rl::test
