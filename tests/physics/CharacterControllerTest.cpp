/*
 * Drives a character controller through small physics scenes of walls, steps, ramps, ceilings,
 * triggers and jointed figures. A test sets a velocity or a jump on the walking component and lets
 * the world run at 60 frames a second; in each frame that component passes both to the motor,
 * which steps the controller and returns its collision flags. The test then reads where the feet
 * ended up and what the flags say. Flags and greatest height gather from the settling frames on,
 * so a test that judges each frame clears the flags first. Tests that loop over cases put the
 * player back and remove their obstacle before the next one.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"
#include "tests/physics/PhysicsScene.h"

namespace rl::test {
namespace {

// Walks its controller at a set velocity each frame, with gravity and jumps from a motor.
class Walker : public Component {
public:
    void update() override {
        auto* controller = gameObject().getComponent<CharacterController>();
        // The exchange hands the jump over and clears it in one go, so a jump set by a test lasts
        // a single frame and is not repeated on landing.
        flags.push_back(
            motor.step(*controller, velocity, std::exchange(jump, false), world().clock.deltaTime));
        highest = std::max(highest, transform().position().y);
    }
    // True for an empty list as well, so frames must have run since the flags were last cleared
    // for the answer to mean anything.
    bool groundedEveryFrame() const {
        return std::all_of(flags.begin(), flags.end(),
                           [](CollisionFlags f) { return hasFlag(f, CollisionFlags::Below); });
    }

    Vec3 velocity{0.0f};
    bool jump = false;
    CharacterMotor motor;
    std::vector<CollisionFlags> flags;
    // Starts below any height in these scenes, so the first frame always replaces it.
    float highest = -1e9f;
};

// Ground with its top at y = 0 and a player standing at the origin (feet on the ground).
class CharacterScene : public PhysicsScene {
protected:
    void SetUp() override {
        ground();
        player = object("Player", {0, 0, 0});
        controller = player->addComponent<CharacterController>();
        walker = player->addComponent<Walker>();
        seconds(0.2f); // settle onto the ground
    }
    // Cuts down to whole frames: 0.2 s gives 12 and 0.05 s gives 3, while anything under a
    // sixtieth of a second runs none.
    void seconds(float s) { world.runFrames(int(s * 60.0f), 1.0f / 60.0f); }
    Vec3 feet() const { return player->transform().position(); }
    // A block whose top is `height` above the ground, spanning z from `near` to `near + depth`.
    void block(const std::string& name, float near, float height, float depth = 4.0f) {
        // The box reaches 1 m below the ground so that no gap opens under it. For a height of 0.25
        // its centre is at -0.375 and its size 1.25, which puts the top at 0.25 and the bottom at
        // -1.
        box(name, {0, height * 0.5f - 0.5f, near + depth * 0.5f}, {6, height + 1.0f, depth});
    }
    // A ramp rising at `degrees` towards +z from ground level at z = 2.
    void ramp(float degrees) {
        BoxCollider* r = box("Ramp", {0, 0, 0}, {6, 2, 12});
        const Quat tilt = math::euler(-degrees, 0, 0);
        const Vec3 up = tilt * math::Up, along = tilt * math::Forward;
        // The box is 2 thick, so stepping back by one up vector puts its top face, not its middle,
        // on the line through z = 2. It is 12 long with its centre 5 along the slope, so the first
        // metre lies below ground and the foot of the ramp has no lip.
        r->transform().setPositionAndRotation(Vec3(0, 0, 2) + along * 5.0f - up, tilt);
    }

    GameObject* player = nullptr;
    CharacterController* controller = nullptr;
    Walker* walker = nullptr;
};

TEST_F(CharacterScene, WalksOnFlatGroundAndStaysGrounded) {
    EXPECT_TRUE(controller->isGrounded());
    // Drops the flags of the settling frames, in which the player may not have touched the ground
    // yet.
    walker->flags.clear();
    walker->velocity = {0, 0, 2};
    seconds(1.0f);
    EXPECT_NEAR(feet().z, 2.0f, 0.05f);
    EXPECT_NEAR(feet().y, controller->skinWidth, 0.02f);
    EXPECT_TRUE(walker->groundedEveryFrame());
    EXPECT_NEAR(controller->velocity().z, 2.0f, 0.05f);
}

TEST_F(CharacterScene, AWallStopsItAndItSlidesAlong) {
    box("Wall", {0, 1, 3}, {20, 2, 1}); // its face is at z = 2.5
    walker->velocity = {1, 0, 2};
    seconds(2.0f);
    // It rests with its radius and the skin between its axis and the wall's face. The sideways
    // speed of 1 is kept, which gives x = 2 after two seconds.
    EXPECT_NEAR(feet().z, 2.5f - controller->radius() - controller->skinWidth, 0.02f);
    EXPECT_NEAR(feet().x, 2.0f, 0.1f); // the sideways part goes on
    EXPECT_TRUE(hasFlag(walker->flags.back(), CollisionFlags::Sides));
    EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterScene, ClimbsStepsUpToItsStepOffsetOnly) {
    const struct {
        float height;
        bool climbs;
    } cases[] = {{0.15f, true}, {0.25f, true}, {0.45f, false}, {1.0f, false}};
    // The heights bracket the step offset between 0.25 and 0.45. At 2 m/s a climber gets close to
    // z = 4, still on top of a block that runs from 2 to 6, so its height can be checked there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        player->transform().setPosition({0, 0, 0});
        block("Step", 2.0f, c.height);
        seconds(0.1f);
        walker->velocity = {0, 0, 2};
        seconds(2.0f);
        if (c.climbs) {
            EXPECT_GT(feet().z, 3.5f);
            EXPECT_NEAR(feet().y, c.height + controller->skinWidth, 0.03f);
        } else {
            EXPECT_LT(feet().z, 2.0f - controller->radius() + 0.01f);
            EXPECT_NEAR(feet().y, controller->skinWidth, 0.03f);
        }
        walker->velocity = {};
        // Each block has the same name, so the old one must be gone before the next case or the
        // lookup could return the wrong one. The frames after it let the player settle.
        destroy(world.find("Step"));
        seconds(0.1f);
    }
}

TEST_F(CharacterScene, FollowsSmallStepsDownWithoutLeavingTheGround) {
    player->transform().setPosition({0, 0.25f, 0});
    block("Landing", -3.0f, 0.25f, 5.0f); // from z = -3 to 2, then 0.25 m down
    seconds(0.2f);
    // Cleared once the player stands on the landing, so the check covers the walk and the drop at
    // z = 2. One frame in the air would fail it.
    walker->flags.clear();
    walker->velocity = {0, 0, 2};
    seconds(2.0f);
    EXPECT_GT(feet().z, 3.5f);
    EXPECT_TRUE(walker->groundedEveryFrame());
}

TEST_F(CharacterScene, ClimbsSlopesUpToItsSlopeLimitOnly) {
    const struct {
        float degrees;
        bool climbs;
    } cases[] = {{20.0f, true}, {35.0f, true}, {55.0f, false}, {70.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        player->transform().setPosition({0, 0, 0});
        ramp(c.degrees);
        seconds(0.1f);
        walker->velocity = {0, 0, 2};
        seconds(2.0f);
        if (c.climbs) {
            EXPECT_GT(feet().z, 3.0f);
            // The ramp starts at z = 2, so the surface height is the distance past that times the
            // tangent: at z = 4 on 20 degrees about 0.73.
            EXPECT_NEAR(feet().y, (feet().z - 2.0f) * std::tan(c.degrees * math::Deg2Rad), 0.35f);
            EXPECT_TRUE(controller->isGrounded());
        } else {
            EXPECT_LT(feet().y, 0.1f);
            EXPECT_LT(feet().z, 2.0f);
        }
        walker->velocity = {};
        destroy(world.find("Ramp"));
        seconds(0.1f);
    }
}

TEST_F(CharacterScene, JumpsAndLandsWithTheMotor) {
    walker->jump = true;
    seconds(0.3f);
    EXPECT_FALSE(controller->isGrounded());
    seconds(1.0f);
    const float v = walker->motor.jumpSpeed;
    // The peak of a free throw is v squared over 2g; a jump speed of 5, for example, would give
    // about 1.27 m. The tolerance covers the error of moving in frames.
    EXPECT_NEAR(walker->highest, v * v / (2.0f * 9.81f), 0.1f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(feet().y, controller->skinWidth, 0.02f);
}

TEST_F(CharacterScene, CrouchesAndStandsUpOnlyWhereThereIsRoom) {
    ASSERT_TRUE(controller->setHeight(1.0f));
    EXPECT_NEAR(controller->center().y, 0.5f, 1e-5f); // feet stay on the ground
    box("Ceiling", {0, 1.8f, 0}, {4, 0.2f, 4});       // underside at 1.7 m
    seconds(0.1f);
    EXPECT_TRUE(controller->canStandUp(1.5f));
    EXPECT_FALSE(controller->canStandUp(2.0f));
    // A refused change must leave the height as it was: 2.0 does not fit under the underside at
    // 1.7, while 1.5 would.
    EXPECT_FALSE(controller->setHeight(2.0f));
    EXPECT_EQ(controller->height(), 1.0f);

    // The ceiling ends at z = 2 and two seconds at 2 m/s lead to about z = 4, where standing up
    // has room again.
    walker->velocity = {0, 0, 2}; // out from under it
    seconds(2.0f);
    EXPECT_TRUE(controller->setHeight(2.0f));
    EXPECT_NEAR(controller->center().y, 1.0f, 1e-5f);
    // A ray from 3 m above the feet must meet the controller 2 m above them, which shows that the
    // physics shape itself grew and not just the stored height.
    const auto hit = physics.raycast(feet() + Vec3(0, 3, 0), {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, controller);
    EXPECT_NEAR(hit->point.y, feet().y + 2.0f, 0.01f);
}

TEST_F(CharacterScene, TriggersSeeItComeAndGoButDoNotBlockIt) {
    BoxCollider* pickup = box("Pickup", {0, 1, 3}, {2, 2, 1});
    pickup->setTrigger(true);
    auto* log = pickup->gameObject().addComponent<EventLog>();
    walker->velocity = {0, 0, 3};
    seconds(2.0f);
    EXPECT_GT(feet().z, 5.0f);
    // Three lines are the least for an enter, a stay and an exit. Stopping here otherwise also
    // keeps front, back and the range between them valid.
    ASSERT_GE(log->lines.size(), 3u);
    EXPECT_EQ(log->lines.front(), "enter Player");
    EXPECT_EQ(log->lines.back(), "exit Player");
    EXPECT_TRUE(std::all_of(log->lines.begin() + 1, log->lines.end() - 1,
                            [](const std::string& l) { return l == "stay Player"; }));
}

TEST_F(CharacterScene, IgnoresCollidersOnItsOwnObjectAndChildren) {
    GameObject* gun = world.createObject("Gun", &player->transform());
    // The gun's box runs from 0.2 to 1.0 m ahead of the player, so it would be in the way at each
    // step if a child's collider counted.
    gun->transform().setLocalPosition({0, 1, 0.6f}); // sticks out in front
    gun->addComponent<BoxCollider>()->setSize({0.2f, 0.2f, 0.8f});
    walker->velocity = {0, 0, 2};
    seconds(1.0f);
    EXPECT_NEAR(feet().z, 2.0f, 0.05f);
}

// A standing figure whose hit boxes sit on layers the player passes through is walked through,
// and a single box on a layer it collides with still stops it, however the figure places them.
TEST_F(CharacterScene, WalksThroughABodyOnlyWhereNoneOfItsPartsBlocks) {
    constexpr int HitBoxes = 5;
    struct Case {
        const char* name;
        int blockingParts; // the last parts, on the player's own layer
        float reach;       // 0: placed every step
    };
    for (const Case c : {Case{"all pass", 0, 0.0f}, Case{"all pass, on demand", 0, 3.0f},
                         Case{"one blocks", 1, 0.0f}, Case{"one blocks, on demand", 1, 3.0f}}) {
        SCOPED_TRACE(c.name);
        // Switches off contact between the player's layer and the hit boxes' layer, so a part left
        // on layer 0 is the one thing that can block.
        physics.setLayerCollision(0, HitBoxes, false);
        GameObject* figure = object("Figure", {0, 0, 2});
        auto* body = figure->addComponent<Rigidbody>();
        body->setKinematic(true);
        body->setUseGravity(false);
        body->setPartsReach(c.reach);
        for (int i = 0; i < 3; ++i) {
            GameObject* part = world.createObject("Part", &figure->transform());
            // With one blocking part the last, topmost box (i = 2, centre at 1.4 m) goes on layer
            // 0; with none the condition is never met and all three are passable.
            part->layer = i >= 3 - c.blockingParts ? 0 : HitBoxes;
            part->transform().setLocalPosition({0, 0.4f + 0.5f * float(i), 0});
            part->addComponent<BoxCollider>()->setSize({1.0f, 0.4f, 0.4f}); // near face z = 1.8
        }
        player->transform().setPosition({0, 0, 0});
        walker->velocity = {0, 0, 2};
        seconds(2.0f);
        // Two seconds at 2 m/s carry a free player to z = 4, past the figure at 2. A blocked one
        // stops before the near face at 1.8, by its radius and skin.
        if (c.blockingParts == 0)
            EXPECT_NEAR(feet().z, 4.0f, 0.1f);
        else
            EXPECT_NEAR(feet().z, 1.8f - controller->radius() - controller->skinWidth, 0.02f);
        world.destroy(figure);
        seconds(0.05f);
    }
}

} // namespace
} // namespace rl::test
