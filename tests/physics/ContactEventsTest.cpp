/*
 * Checks which trigger and collision hooks reach each side of a pair, in what order and how often.
 * The trigger tests place a kinematic ball and run a frame per move, while the collision tests let
 * dynamic bodies fall on a slab. EventLog components write the hooks down: take() empties a log,
 * so a trigger test sees only what came since the last call, and the collision tests read the
 * lines of the whole run.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "tests/physics/PhysicsScene.h"

namespace rl::test {
namespace {

using Lines = std::vector<std::string>;

// A static 2 m trigger cube at the origin and a kinematic ball the test places by hand.
class TriggerScene : public PhysicsScene {
protected:
    void SetUp() override {
        // The cube spans -1 to 1 on each axis and the ball, 0.5 m in radius, starts at x = -5, so
        // the pair begins apart.
        zone = box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->setTrigger(true);
        zoneLog = zone->gameObject().addComponent<EventLog>();
        ballBody = ball({-5, 0, 0});
        ballBody->setKinematic(true);
        ballLog = ballBody->gameObject().addComponent<EventLog>();
    }
    void placeBall(float x) {
        ballBody->transform().setPosition({x, 0, 0});
        frames(1);
    }

    BoxCollider* zone = nullptr;
    EventLog* zoneLog = nullptr;
    Rigidbody* ballBody = nullptr;
    EventLog* ballLog = nullptr;
};

TEST_F(TriggerScene, EnterStayAndExitFollowTheOverlapStepByStep) {
    // Each row is one frame: the first overlapping frame logs an enter without a stay, and the
    // first frame apart logs one exit, then nothing. At x = 1.4 the ball spans 0.9 to 1.9 and
    // reaches 0.1 m into the zone. The last row shows that a finished pair can begin again.
    const struct {
        float x;
        Lines zone, ball;
    } steps[] = {
        {-5.0f, {}, {}},
        {0.0f, {"enter Ball"}, {"enter Zone"}},
        {0.5f, {"stay Ball"}, {"stay Zone"}},
        {1.4f, {"stay Ball"}, {"stay Zone"}}, // only the ball's edge is inside
        {5.0f, {"exit Ball"}, {"exit Zone"}},
        {5.0f, {}, {}},
        {-0.5f, {"enter Ball"}, {"enter Zone"}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        placeBall(steps[i].x);
        EXPECT_EQ(zoneLog->take(), steps[i].zone) << "step " << i;
        EXPECT_EQ(ballLog->take(), steps[i].ball) << "step " << i;
    }
}

struct Leaving {
    const char* name;
    // If true, the test reads the ball's log, otherwise the zone's: the side that stays must hear
    // of the exit.
    bool zoneLeaves;
    void (*leave)(BoxCollider& zone, Rigidbody& ball);
};

class TriggerLeaving : public TriggerScene, public ::testing::WithParamInterface<Leaving> {};

TEST_P(TriggerLeaving, EndsThePairWithOneExit) {
    placeBall(0.0f);
    zoneLog->take();
    ballLog->take();
    EventLog* survivor = GetParam().zoneLeaves ? ballLog : zoneLog;
    const std::string expected = GetParam().zoneLeaves ? "exit Zone" : "exit Ball";

    GetParam().leave(*zone, *ballBody);
    // Several frames rather than one, so that a second exit or a late stay has time to appear.
    frames(3);
    const Lines lines = survivor->take(); // a destroyed ball lives (and stays) to the frame's end
    ASSERT_FALSE(lines.empty());
    // Stays may come before the exit but nothing may follow it.
    EXPECT_EQ(lines.back(), expected);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerLeaving,
    ::testing::Values(
        Leaving{"BallDeactivated", false,
                [](BoxCollider&, Rigidbody& ball) { ball.gameObject().setActive(false); }},
        Leaving{"BallColliderDisabled", false,
                [](BoxCollider&, Rigidbody& ball) {
                    ball.gameObject().getComponent<SphereCollider>()->setEnabled(false);
                }},
        Leaving{"BallDestroyed", false,
                [](BoxCollider&, Rigidbody& ball) { destroy(&ball.gameObject()); }},
        Leaving{"ZoneDeactivated", true,
                [](BoxCollider& zone, Rigidbody&) { zone.gameObject().setActive(false); }},
        Leaving{"ZoneBecomesSolid", true,
                [](BoxCollider& zone, Rigidbody&) { zone.setTrigger(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Hides its own object the moment something enters, as a pickup does.
class VanishOnEnter : public Component {
public:
    void onTriggerEnter(Collider&) override { gameObject().setActive(false); }
};

TEST_F(TriggerScene, HooksMayDeactivateTheirOwnObject) {
    zone->gameObject().addComponent<VanishOnEnter>();
    placeBall(0.0f);
    // Every receiver sees the enter before any sees the exit.
    EXPECT_EQ(zoneLog->take(), (Lines{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballLog->take(), (Lines{"enter Zone", "exit Zone"}));
    // The ball still sits at x = 0, so a pair that was not fully dropped would log again here.
    frames(2);
    EXPECT_TRUE(ballLog->take().empty());

    // Must come before the zone is activated again, or the hook would hide it at once and the ball
    // would log an exit too.
    zone->gameObject().getComponent<VanishOnEnter>()->setEnabled(false);
    zone->gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(ballLog->take(), Lines{"enter Zone"});
}

class CollisionScene : public PhysicsScene {};

TEST_F(CollisionScene, CollisionEnterReachesBothSidesOnceWithContacts) {
    BoxCollider* floor = ground();
    auto* floorLog = floor->gameObject().addComponent<EventLog>();
    Rigidbody* body = ball({0, 3, 0});
    auto* ballLog = body->gameObject().addComponent<EventLog>();
    // The ball's centre drops 2.5 m, from 3 to 0.5, in about 36 steps; the remaining ones would
    // show a repeated enter while it rests.
    frames(100); // falls, lands, rests

    ASSERT_EQ(ballLog->lines, Lines{"collision Ground"});
    ASSERT_EQ(floorLog->lines, Lines{"collision Ball"});

    const Collision& onBall = ballLog->collisions.front();
    EXPECT_EQ(onBall.collider, floor);
    EXPECT_EQ(onBall.rigidbody, nullptr);
    // The velocity is the other side's as seen by the receiver: 0 - (-7) = 7 for the ball, and -7
    // - 0 = -7 for the ground below.
    EXPECT_GT(onBall.relativeVelocity.y, 5.0f); // the ground rises at the ball at ~7 m/s
    ASSERT_FALSE(onBall.contacts.empty());
    for (const ContactPoint& p : onBall.contacts) {
        // Halfway through the overlap of the step it landed in.
        EXPECT_LT(p.separation, 0.0f);
        EXPECT_NEAR(p.point.y, 0.5f * p.separation, 0.01f);
        EXPECT_NEAR(glm::length(Vec2(p.point.x, p.point.z)), 0.0f, 0.05f);
        // The normal points towards the receiver, so it is up for the ball and down for the
        // ground.
        EXPECT_GT(glm::dot(p.normal, math::Up), 0.99f);
    }

    const Collision& onFloor = floorLog->collisions.front();
    EXPECT_EQ(onFloor.rigidbody, body);
    EXPECT_EQ(onFloor.gameObject, &body->gameObject());
    EXPECT_LT(onFloor.relativeVelocity.y, -5.0f);
    ASSERT_FALSE(onFloor.contacts.empty());
    EXPECT_LT(glm::dot(onFloor.contacts.front().normal, math::Up), -0.99f);
}

// The sphere sits on the child, the body and the log on the root. The ground is told of the Crate
// as the object but of the lid as the collider.
TEST_F(CollisionScene, APartsCollisionReachesItsBodysObject) {
    BoxCollider* floor = ground();
    auto* floorLog = floor->gameObject().addComponent<EventLog>();
    GameObject* root = object("Crate", {0, 3, 0});
    auto* rootLog = root->addComponent<EventLog>();
    GameObject* part = world.createObject("Lid", &root->transform());
    auto* lid = part->addComponent<SphereCollider>();
    root->addComponent<Rigidbody>();
    frames(100);

    EXPECT_EQ(rootLog->lines, Lines{"collision Ground"});
    ASSERT_EQ(floorLog->lines, Lines{"collision Crate"});
    EXPECT_EQ(floorLog->collisions.front().collider, lid);
}

TEST_F(CollisionScene, PairsKeptApartPassThroughEachOther) {
    BoxCollider* floor = ground();
    Rigidbody* ignored = ball({-5, 2, 0}, "Ignored");
    auto* ignoredCollider = ignored->gameObject().getComponent<SphereCollider>();
    physics.ignoreCollision(*ignoredCollider, *floor);
    Rigidbody* layered = ball({0, 2, 0}, "Layered");
    layered->gameObject().layer = 8;
    physics.setLayerCollision(8, 0, false);
    Rigidbody* control = ball({5, 2, 0}, "Control");
    auto* floorLog = floor->gameObject().addComponent<EventLog>();
    // In 50 steps, or 1 s, a free fall covers about 4.9 m, from y = 2 to about -2.9, while the
    // control ball lands after 1.5 m.
    frames(50);

    EXPECT_LT(ignored->transform().position().y, -2.0f);
    EXPECT_LT(layered->transform().position().y, -2.0f);
    EXPECT_NEAR(control->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(floorLog->lines, Lines{"collision Control"});
    // Asked in the opposite order from the call that set it, since a pair has no direction.
    EXPECT_TRUE(physics.isIgnoringCollision(*floor, *ignoredCollider));

    physics.ignoreCollision(*ignoredCollider, *floor, false);
    ignored->transform().setPosition({-5, 2, 0});
    // Clears the speed gained in the first fall, so this drop repeats the control ball's.
    ignored->setVelocity(Vec3(0.0f));
    frames(50);
    EXPECT_NEAR(ignored->transform().position().y, 0.5f, 0.02f);
}

} // namespace
} // namespace rl::test
