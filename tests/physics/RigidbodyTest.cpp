/*
 * Checks how a Rigidbody moves under gravity, pushes, spin limits, sleep and kinematic switches,
 * with expected values worked out by hand. A test sets up its objects with the fixture's helpers,
 * runs a number of frames and then compares the body or its transform with the numbers. The
 * falling tests share fallen(), which holds only if one frame is one step and the body starts from
 * rest. Reads made without a frame in between check what takes effect at once.
 */
#include <cmath>

#include "tests/physics/PhysicsScene.h"

namespace rl::test {
namespace {

class RigidbodyTest : public PhysicsScene {};

// Height fallen after n steps of dt from rest, as Bullet integrates (velocity first).
float fallen(int steps, float dt = Step) {
    // Step k adds k * g * dt² to the drop, so n steps add up to n(n + 1) / 2 of them. Ten steps
    // give 55 * g * dt²; moving first and speeding up afterwards would give only 45.
    return 9.81f * dt * dt * float(steps * (steps + 1)) / 2.0f;
}

TEST_F(RigidbodyTest, SphereFallsOntoGroundAndComesToRestOnIt) {
    ground();
    Rigidbody* body = ball({0, 5, 0});

    frames(10);
    EXPECT_NEAR(body->transform().position().y, 5.0f - fallen(10), 1e-3f);

    frames(140);
    // The ball has radius 0.5, so its centre rests that far above the ground's top at y = 0.
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
}

TEST_F(RigidbodyTest, ShapesScaleWithTheTransform) {
    ground();
    struct Case {
        Vec3 scale;
        float restingHeight;
    };
    // The resting height is the radius 0.5 times the largest factor: {1, 3, 1} gives 0.5 * 3 =
    // 1.5.
    const Case cases[] = {{{2, 2, 2}, 1.0f}, {{1, 3, 1}, 1.5f}, {{0.5f, 0.5f, 0.5f}, 0.25f}};
    float x = -10.0f;
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        // x grows before it is used, so the balls stand at -5, 0 and 5, too far apart to touch
        // even when scaled.
        Rigidbody* body = ball({x += 5.0f, 3, 0});
        body->transform().setLocalScale(c.scale);
        bodies.push_back(body);
    }
    frames(150);
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->transform().position().y, cases[i].restingHeight, 0.03f) << i;
}

TEST_F(RigidbodyTest, KinematicSwitchStopsAndRestartsTheSimulation) {
    ground();
    Rigidbody* body = ball({0, 10, 0});
    frames(10);

    body->setKinematic(true);
    const Vec3 held = body->transform().position();
    frames(20);
    // Compared exactly: while kinematic, the simulation must not write the transform at all.
    EXPECT_EQ(body->transform().position(), held);
    EXPECT_EQ(body->velocity(), Vec3(0.0f));

    // Kinematic: it follows its transform instead.
    body->transform().setPosition(held + Vec3(1, 0, 0));
    frames(1);
    // Reads the body's own position, since the transform holds what the test has just put there.
    EXPECT_NEAR(body->position().x, held.x + 1.0f, 1e-5f);

    body->setKinematic(false);
    frames(10);
    // fallen(10) assumes a start from rest, so the speed gained before the switch must be gone.
    // Kept, it would add another 100 * g * dt² to the drop.
    EXPECT_NEAR(body->transform().position().y, held.y - fallen(10), 1e-3f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBody) {
    ground();
    Rigidbody* body = ball({0, 0.5f, 0});
    frames(30);
    body->transform().setPosition({3, 6, 0});
    frames(10);
    EXPECT_NEAR(body->transform().position().x, 3.0f, 1e-4f);
    // The jump must not turn into speed: the fall from 6 starts at rest, and x stays at 3.
    EXPECT_NEAR(body->transform().position().y, 6.0f - fallen(10), 1e-3f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedSpeed; // along x after one step, for 10 units on 2 kg
    };
    // Force and Impulse divide by the mass of 2 kg, the other two ignore it. Force and
    // Acceleration also act over one step's time, while Impulse gives 10 / 2 = 5 at once.
    const Case cases[] = {{ForceMode::Force, 10.0f * Step / 2.0f},
                          {ForceMode::Acceleration, 10.0f * Step},
                          {ForceMode::Impulse, 10.0f / 2.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    float z = 0.0f;
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        Rigidbody* body = ball({0, 0, z += 5.0f});
        body->setUseGravity(false);
        // Set before the push, because an impulse changes the velocity as soon as it is added,
        // using the mass of that moment.
        body->setMass(2.0f);
        body->addForce({10, 0, 0}, c.mode);
        bodies.push_back(body);
    }
    frames(1);
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expectedSpeed, 1e-4f) << i;
    frames(1); // a force lasts one step only
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expectedSpeed, 1e-4f) << i;
}

TEST_F(RigidbodyTest, APushOffCentreAlsoSpins) {
    Rigidbody* body = ball({0, 0, 0});
    body->setUseGravity(false);
    body->addForceAtPosition({0, 0, 10}, {1, 0, 0}, ForceMode::Impulse);
    // No frame has run: the impulse of 10 on the default mass of 1 shows in the velocity
    // immediately.
    EXPECT_NEAR(body->velocity().z, 10.0f, 1e-4f);
    EXPECT_LT(body->angularVelocity().y, -1.0f); // (1, 0, 0) x (0, 0, 10) points down y
    EXPECT_NEAR(body->angularVelocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body->angularVelocity().z, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ASleepingBodyHoldsStillUntilWoken) {
    Rigidbody* body = ball({0, 10, 0});
    body->sleep();
    frames(20);
    EXPECT_TRUE(body->isSleeping());
    // An exact match, as gravity must not move a sleeping body even slightly.
    EXPECT_EQ(body->transform().position().y, 10.0f);
    body->wakeUp();
    frames(10);
    EXPECT_FALSE(body->isSleeping());
    // The fall counts from the wake-up; the 20 frames asleep add nothing to it.
    EXPECT_NEAR(body->transform().position().y, 10.0f - fallen(10), 1e-3f);
}

TEST_F(RigidbodyTest, MovePositionTakesEffectAtTheNextStep) {
    Rigidbody* platform = ball({0, 0, 0});
    platform->setKinematic(true);
    platform->movePosition({2, 0, 0});
    // movePosition only notes the target, so the transform stays put until a step runs.
    EXPECT_EQ(platform->transform().position(), Vec3(0.0f));
    frames(1);
    EXPECT_EQ(platform->transform().position(), Vec3(2, 0, 0));
    // The speed is the distance over the time of one step: 2 m in Step seconds.
    EXPECT_NEAR(platform->velocity().x, 2.0f / Step, 1e-2f); // what it pushes will feel this
}

TEST_F(RigidbodyTest, AColliderParentedUnderABodyBecomesPartOfIt) {
    ground();
    Rigidbody* body = ball({0, 5, 0});
    BoxCollider* crate = box("Crate", {10, 0.5f, 0}, Vec3(1.0f));
    EXPECT_EQ(crate->attachedRigidbody(), nullptr);
    crate->transform().setParent(&body->transform(), false);
    crate->transform().setLocalPosition({0, -1, 0}); // hangs under the ball
    frames(150);
    EXPECT_EQ(crate->attachedRigidbody(), body);
    // The crate's centre hangs 1 below the ball's and its underside another 0.5, so the ball's
    // centre stops at 1.5.
    EXPECT_NEAR(body->transform().position().y, 1.5f, 0.03f); // resting on the crate
    crate->transform().setParent(nullptr);
    frames(1);
    EXPECT_EQ(crate->attachedRigidbody(), nullptr);
}

TEST_F(RigidbodyTest, SpinIsCappedAndCanBeFrozen) {
    Rigidbody* free = ball({0, 0, 0});
    Rigidbody* frozen = ball({5, 0, 0});
    for (Rigidbody* body : {free, frozen}) {
        body->setUseGravity(false);
        // Without drag the spin stays exactly at the cap through both steps.
        body->setAngularDrag(0.0f);
        body->setMaxAngularVelocity(4.0f);
        // Asks for 10 rad/s, well over the cap of 4.
        body->addTorque({0, 10, 0}, ForceMode::VelocityChange);
    }
    frozen->setFreezeRotation(true); // stops the spin it already has, and any more
    frozen->addTorque({0, 10, 0}, ForceMode::VelocityChange);
    frames(2);
    EXPECT_NEAR(free->angularVelocity().y, 4.0f, 1e-4f);
    EXPECT_EQ(frozen->angularVelocity(), Vec3(0.0f));
    // Quat(1, 0, 0, 0) is no rotation, w coming first. The freeze came before any step, so the
    // earlier spin never turned the body.
    EXPECT_NEAR(math::angle(frozen->transform().rotation(), Quat(1, 0, 0, 0)), 0.0f, 1e-3f);
    EXPECT_GT(math::angle(free->transform().rotation(), Quat(1, 0, 0, 0)), 1.0f);
}

TEST_F(RigidbodyTest, ChildCollidersAreFeetOfTheirBody) {
    ground();
    // A bar on two feet: only the feet touch the ground.
    GameObject* root = object("Table", {0, 3, 0});
    for (float x : {-1.0f, 1.0f}) {
        GameObject* foot = world.createObject("Foot", &root->transform());
        foot->transform().setLocalPosition({x, -0.5f, 0});
        foot->addComponent<BoxCollider>()->setSize({0.2f, 1.0f, 0.2f});
    }
    // Added after the feet, so the body has to take in colliders that already stand below it.
    auto* body = root->addComponent<Rigidbody>();
    frames(150);

    // The feet are centred 0.5 below the root and are 1 tall, so their soles lie 1 below it.
    EXPECT_NEAR(root->transform().position().y, 1.0f, 0.02f);
    EXPECT_LT(math::angle(root->transform().rotation(), Quat(1, 0, 0, 0)), 1.0f);
    for (Transform* foot : root->transform().children())
        EXPECT_EQ(foot->gameObject().getComponent<BoxCollider>()->attachedRigidbody(), body);

    // Without the body the feet become static where they stand.
    body->setEnabled(false);
    for (Transform* foot : root->transform().children())
        EXPECT_EQ(foot->gameObject().getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    const auto hit = physics.raycast({1, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "Foot");
    // The ray at x = 1 meets the right foot's top: 1 - 0.5 + 0.5 = 1, level with the root.
    EXPECT_NEAR(hit->point.y, 1.0f, 0.02f);
}

TEST_F(RigidbodyTest, BadMassIsRefusedAndLogged) {
    CapturingSink log;
    Rigidbody* body = ball({0, 0, 0});
    body->setMass(-1.0f);
    // The refused value leaves the mass as it was, at the default of 1.
    EXPECT_EQ(body->mass(), 1.0f);
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "Rigidbody on \"Ball\": mass must be positive, got -1.000000"));
}

} // namespace
} // namespace rl::test
