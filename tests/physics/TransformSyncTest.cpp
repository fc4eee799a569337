// How the physics follows transforms between steps: what moved, itself or through an ancestor,
// is put where its transform says; what did not move is left as it was.
#include <optional>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "tests/physics/PhysicsScene.h"

namespace rl::test {
namespace {

using Lines = std::vector<std::string>;

// Looks at the result from two sides: rays show where colliders are found, and Bullet's own
// objects show whether a pose was written at all.
class TransformSync : public PhysicsScene {
protected:
    // The name of what a ray straight down onto (x, z) hits first, "" for nothing.
    std::string below(float x, float z) {
        // Starts at y = 20, so it sees only what lies lower, and the topmost collider hides those
        // beneath it.
        const auto hit = physics.raycast({x, 20, z}, {0, -1, 0});
        return hit ? hit->collider->gameObject().name : "";
    }
    // Leaves the box at its default size of 1 m and adds no body, so the parents decide whether it
    // is loose or part of one.
    BoxCollider* childBox(const std::string& name, Transform& parent, const Vec3& local) {
        GameObject* o = world.createObject(name, &parent);
        o->transform().setLocalPosition(local);
        return o->addComponent<BoxCollider>();
    }
    // The Bullet object standing at `origin`; counts of its pose writes tell a resync apart.
    const btCollisionObject* bulletObjectAt(const Vec3& origin) {
        const auto& objects = physics.bulletWorld().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btVector3& o = objects[i]->getWorldTransform().getOrigin();
            // Finds an object by where it stands now, so call it after a frame has placed the
            // colliders. The pointer still serves once the object has moved away.
            if (glm::distance(Vec3(o.x(), o.y(), o.z()), origin) < 1e-4f) return objects[i];
        }
        return nullptr;
    }
};

// The same changes for loose colliders, for the parts of a kinematic body, and for a body of
// so many parts that its queries go through a tree of them.
TEST_F(TransformSync, ChildCollidersFollowEveryChangeAboveThem) {
    const struct {
        const char* carrier;
        bool body;
        int spareParts; // far from where the rays look
    } carriers[] = {{"no body", false, 0},
                    {"a kinematic body", true, 0},
                    {"a kinematic body of many parts", true, 20}};
    for (const auto& carrier : carriers) {
        SCOPED_TRACE(carrier.carrier);
        // A fresh world for each carrier, because the steps below leave the rig changed. The
        // fixture's helpers look at its own world, hence the local versions of them.
        World scene;
        PhysicsWorld& scenePhysics = PhysicsWorld::of(scene);
        const auto below = [&](float x, float z) -> std::string {
            const auto hit = scenePhysics.raycast({x, 20, z}, {0, -1, 0});
            return hit ? hit->collider->gameObject().name : "";
        };
        const auto childBoxIn = [&](const std::string& name, Transform& parent, const Vec3& local) {
            GameObject* o = scene.createObject(name, &parent);
            o->transform().setLocalPosition(local);
            return o->addComponent<BoxCollider>();
        };
        GameObject* rig = scene.createObject("Rig");
        if (carrier.body) rig->addComponent<Rigidbody>()->setKinematic(true);
        BoxCollider* arm = childBoxIn("Arm", rig->transform(), {2, 0, 0});
        childBoxIn("Hand", arm->transform(), {1, 0, 0});
        // The spares stand from x = -10 to -38.5 and the rays look at x = 2 and beyond, so a spare
        // never answers in place of the arm or hand.
        for (int i = 0; i < carrier.spareParts; ++i)
            childBoxIn("Spare", rig->transform(), {-10.0f - 1.5f * float(i), 0, 0});
        scene.runFrames(1, Step);
        ASSERT_EQ(below(2, 0), "Arm");
        // The hand hangs 1 from the arm, which is 2 from the rig, so it stands at 3.
        ASSERT_EQ(below(3, 0), "Hand");

        // The steps build on one another: each starts from the poses the one before it left, so
        // their order matters.
        const struct {
            const char* change;
            void (*apply)(GameObject& rig, Transform& arm);
            // Only x and z are used. The grown arm is looked for at x = 4.9, which a 2 m box round
            // 4 reaches and a 1 m box, ending at 4.5, does not.
            Vec3 arm, hand; // where a ray down finds each afterwards
            Vec3 empty;     // where nothing is left
        } steps[] = {
            {"the rig moves",
             [](GameObject& r, Transform&) {
                 r.transform().setPosition({0, 0, 5});
             },
             {2, 0, 5},
             {3, 0, 5},
             {3, 0, 0}},
            {"the arm turns",
             [](GameObject&, Transform& a) {
                 // A turn of -90 degrees about y points the arm's x axis along +z, taking the hand
                 // from (3, 0, 5) to (2, 0, 6) while the arm's centre stays.
                 a.setLocalEulerAngles({0, -90, 0});
             },
             {2, 0, 5},
             {2, 0, 6},
             {3, 0, 5}},
            {"the arm turns back, then the rig moves",
             [](GameObject& r, Transform& a) {
                 // Child first, then parent, within one frame: neither change may hide the other.
                 // If the turn back were lost, the hand would be at (2, 0, 11), which must be
                 // empty.
                 a.setLocalEulerAngles({0, 0, 0});
                 r.transform().setPosition({0, 0, 10});
             },
             {2, 0, 10},
             {3, 0, 10},
             {2, 0, 11}},
            {"the rig moves back, then the arm turns again",
             [](GameObject& r, Transform& a) {
                 // The same two kinds of change in the opposite order, parent before child.
                 r.transform().setPosition({0, 0, 5});
                 a.setLocalEulerAngles({0, -90, 0});
             },
             {2, 0, 5},
             {2, 0, 6},
             {3, 0, 10}},
            {"the rig grows",
             [](GameObject& r, Transform&) { r.transform().setLocalScale(Vec3(2)); },
             {4.9f, 0, 5},
             {4, 0, 7},
             {2, 0, 5}}, // the arm is now a 2 m box round (4, 0, 5)
            {"the arm moves to another rig",
             [](GameObject& r, Transform& a) {
                 // With false the arm keeps its local values, so under a parent at the origin it
                 // lands on (2, 0, 0), still turned and back to 1 m. In the body cases it also
                 // leaves that body.
                 a.setParent(&r.world().createObject("Other")->transform(), false);
             },
             {2, 0, 0},
             {2, 0, 1},
             {4, 0, 7}},
        };
        for (const auto& step : steps) {
            step.apply(*rig, arm->transform());
            // The changes reach the physics during the frame, and the rays then look at the
            // result.
            scene.runFrames(1, Step);
            EXPECT_EQ(below(step.arm.x, step.arm.z), "Arm") << step.change;
            EXPECT_EQ(below(step.hand.x, step.hand.z), "Hand") << step.change;
            EXPECT_EQ(below(step.empty.x, step.empty.z), "") << step.change;
        }
    }
}

TEST_F(TransformSync, WhatStandsStillIsNotWrittenAgain) {
    GameObject* rig = object("Rig", {0, 0, 0});
    BoxCollider* still = childBox("Still", rig->transform(), {-2, 0, 0});
    BoxCollider* swinging = childBox("Swinging", rig->transform(), {2, 0, 0});
    BoxCollider* alone = box("Alone", {0, 0, 6}, Vec3(1));
    // Lets the first placement happen, so that its writes are not counted below.
    frames(1);
    const btCollisionObject* stillObject = bulletObjectAt({-2, 0, 0});
    const btCollisionObject* swingingObject = bulletObjectAt({2, 0, 0});
    const btCollisionObject* aloneObject = bulletObjectAt({0, 0, 6});
    ASSERT_TRUE(stillObject && swingingObject && aloneObject);
    // Bullet raises this number whenever a world transform is set, even to the same pose, so an
    // equal number later means no write.
    const int stillWrites = stillObject->getUpdateRevisionInternal();
    const int swingingWrites = swingingObject->getUpdateRevisionInternal();
    const int aloneWrites = aloneObject->getUpdateRevisionInternal();

    for (int i = 1; i <= 5; ++i) {
        swinging->transform().setLocalPosition({2, 0, 0.1f * float(i)}); // a sibling moves
        alone->transform().setPosition({0, 0, 6}); // set to where it is already
        // Setting the same local position again must not count as a move either.
        still->transform().setLocalPosition({-2, 0, 0});
        frames(1);
    }
    EXPECT_EQ(stillObject->getUpdateRevisionInternal(), stillWrites);
    EXPECT_EQ(aloneObject->getUpdateRevisionInternal(), aloneWrites);
    // The counterpart to the two checks above: the number does rise for what moves.
    EXPECT_GT(swingingObject->getUpdateRevisionInternal(), swingingWrites);
    EXPECT_EQ(below(2, 0.5f), "Swinging");
    EXPECT_EQ(below(-2, 0), "Still");
}

TEST_F(TransformSync, BodiesFollowAMovedAncestorAndTheirMovedParts) {
    ground();
    GameObject* cart = object("Cart", {0, 0, 0});
    Rigidbody* ballBody = ball({0, 0.5f, 0});
    // The cart is at the origin, so the ball's local and world positions agree for now.
    ballBody->transform().setParent(&cart->transform());
    GameObject* crane = object("Crane", {0, 3, 10});
    auto* hook = crane->addComponent<Rigidbody>();
    hook->setKinematic(true);
    // The crane has no collider of its own; the jaw is the body's only part.
    BoxCollider* jaw = childBox("Jaw", crane->transform(), {0, 0, 0});
    frames(60);
    ASSERT_NEAR(ballBody->transform().position().y, 0.5f, 0.02f);
    ASSERT_EQ(jaw->attachedRigidbody(), hook);

    cart->transform().setPosition({5, 4, 0}); // teleports the resting ball with it
    // Moves a part while its body stays where it is, so the body's own pose cannot give the change
    // away.
    jaw->transform().setLocalPosition({3, 0, 0});
    frames(10);
    EXPECT_NEAR(ballBody->transform().position().x, 5.0f, 1e-3f);
    // The ball sat 0.5 above the cart, so it restarts at 4 + 0.5 = 4.5 and falls for ten steps
    // from rest: 10 * 11 / 2 = 55.
    EXPECT_NEAR(ballBody->transform().position().y, 4.5f - 9.81f * Step * Step * 55.0f, 1e-2f);
    EXPECT_EQ(below(3, 10), "Jaw");
    // The jaw has left its old place, so the ray there goes down to the ground.
    EXPECT_EQ(below(0, 10), "Ground");
}

TEST_F(TransformSync, ALayerChangeCountsWithoutAMove) {
    BoxCollider* floor = ground();
    // Has no effect on the floor yet, which only joins layer 8 further down.
    physics.setLayerCollision(8, 0, false);
    Rigidbody* rolling = ball({0, 0.5f, 0});
    rolling->setVelocity({1, 0, 0});
    frames(20);
    ASSERT_NEAR(rolling->transform().position().y, 0.5f, 0.02f);

    floor->gameObject().layer = 8; // the floor itself stays put
    frames(30);
    // Lower than its radius below the surface: the whole ball has passed through the floor.
    EXPECT_LT(rolling->transform().position().y, -0.5f);
}

TEST_F(TransformSync, MovedSolidsMeetWhatSimulationMovesOnly) {
    ground();
    BoxCollider* shelf = box("Shelf", {20, 3, 0}, {2, 0.2f, 2});
    Rigidbody* dropped = ball({0, 6, 0});
    Rigidbody* pusher = ball({-5, 0.5f, 5}, "Pusher");
    pusher->setKinematic(true);
    BoxCollider* post = box("Post", {0, 0.5f, 5}, Vec3(1));
    auto* shelfLog = shelf->gameObject().addComponent<EventLog>();
    auto* postLog = post->gameObject().addComponent<EventLog>();

    // Moved before the first frame, so the ball falling from 6 must find the shelf at its new
    // place.
    shelf->transform().setPosition({0, 3, 0}); // under the falling ball now
    for (int i = 0; i < 10; ++i) {
        // Goes from x = -5 to 4 in steps of 1 m; at i = 5 the pusher is right inside the post.
        pusher->transform().setPosition({-5.0f + float(i), 0.5f, 5}); // through the post
        frames(1);
    }
    frames(100);
    // The shelf's top is at 3 + 0.1 and the ball's radius is 0.5, which makes 3.6.
    EXPECT_NEAR(dropped->transform().position().y, 3.6f, 0.03f); // on the shelf
    // One line only: the ball lying on the shelf must not be reported again each frame.
    EXPECT_EQ(shelfLog->lines, Lines{"collision Ball"});
    EXPECT_EQ(postLog->lines, Lines{}); // neither is simulated: no contact
}

} // namespace
} // namespace rl::test
