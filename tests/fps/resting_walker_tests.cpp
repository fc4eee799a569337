// Headless, a player who stands still is not swept again while nothing near them changes. The
// same course walked drawn and headless must leave the player at the same place, bit for bit,
// on every frame: walking, stepping up, jumping, climbing and standing on a slope, and standing
// while the ground under them is moved, reshaped, made to let them through or taken away, and
// while water rises round them, stops being water and drains.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Drawing.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerKit.h"
#include "fps/PlayerWalker.h"
#include "state/GlobalConstant.h"
#include "state/MissionKitHooks.h"
#include "tests/support/PlayerOnFloor.h"

using namespace rl;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// One world with the player and everything they walk over. It is built the same way for both runs,
// the drawing mode being the one difference, so any gap between their traces comes from that mode.
struct Course {
    World world;
    PlayerKit kit;
    GameObject* pad = nullptr; // a slab the player stands on for the last part
    // Null until the leg that raises the water creates it.
    GameObject* pool = nullptr;

    // The tilt turns the box about the x axis, so a tilted box rises or falls along z, the
    // direction the player walks.
    GameObject* box(const char* name, const Vec3& centre, const Vec3& size, float tilt = 0.0f) {
        GameObject* object = world.createObject(name);
        object->transform().setPositionAndRotation(centre, math::euler(tilt, 0.0f, 0.0f));
        object->addComponent<BoxCollider>()->setSize(size);
        return object;
    }

    // Water the capsule passes through, `depth` deep around where the player stands.
    GameObject* water(float depth) {
        // Half the depth as centre height puts the bottom on the floor and the surface at the
        // depth, and z -4 centres the pool on the pad.
        GameObject* object = box("Pool", {0, depth * 0.5f, -4}, {20, depth, 20});
        object->tag = "Water";
        object->getComponent<BoxCollider>()->setTrigger(true);
        return object;
    }

    explicit Course(bool headless) {
        GlobalConstant::restoreStartValues();
        GlobalConstant::isObjectivePannel = false;
        PlayerInput::clearOverrides();
        // Set before the player is built, so the walker runs in the chosen mode from its first
        // frame.
        setNothingDraws(world, headless);
        installMissionKitHooks(world);
        kit = test::buildPlayerOnFloor(world);
        // Its top is at 0.2 and it covers z 2 to 4, in the way of a player walking forward from
        // the start.
        box("Step", {0, 0.1f, 3}, {4, 0.2f, 2});
        box("Slope", {0, 0, 9}, {4, 1, 6}, -20.0f);
        // Its top is at 0.1; later legs move, reshape and remove it under a resting player.
        pad = box("Pad", {0, 0.05f, -4}, {2, 0.1f, 2});
    }
    ~Course() { PlayerInput::clearOverrides(); }
};

// A stretch of the course: the change is made once, then the frames run and are recorded under the
// leg's name.
struct Leg {
    const char* what;
    int frames;
    std::function<void(Course&)> before;
};

// The override stays until replaced, so one call steers a whole leg and the legs after it that
// don't call this.
void walk(Vec2 axes) {
    PlayerInput::setMoveOverride(axes);
}

// Where the player stands, frame by frame.
std::vector<std::string> walkTheCourse(bool headless) {
    Course course(headless);
    // The legs that carry the player capture this reference; it stays valid because the course
    // outlives them.
    Transform& player = course.kit.player->transform();
    const std::vector<Leg> legs = {
        {"settle", 30, [](Course&) {}},
        {"walk onto the step", 40,
         [](Course&) {
             walk({0, 1});
         }},
        {"stand on the step", 20,
         [](Course&) {
             walk({0, 0});
         }},
        {"jump", 60, [](Course&) { PlayerInput::setSignal(InputSignal::Jump, true); }},
        {"stand", 20, [](Course&) { PlayerInput::setSignal(InputSignal::Jump, false); }},
        {"walk up the slope", 100,
         [](Course&) {
             walk({0, 1});
         }},
        {"stand on the slope", 30,
         [](Course&) {
             walk({0, 0});
         }},
        {"walk down and across to the pad", 160,
         [](Course&) {
             walk({0, -1});
         }},
        {"stand", 30,
         [](Course&) {
             walk({0, 0});
         }},
        {"carried onto the pad", 20,
         [&player](Course&) {
             // Placed by hand, so the pad legs don't depend on where the walk ended.
             player.setPosition({0, 0.1f, -4});
         }},
        {"the pad sinks", 20,
         [](Course& c) {
             // Lowering the centre from 0.05 to -0.02 brings the top from 0.1 to 0.03, still above
             // the floor.
             c.pad->transform().setPosition({0, -0.02f, -4});
         }},
        {"the pad grows thicker", 20,
         [](Course& c) {
             // Twice as thick about the same centre, the top rises from 0.03 to 0.08, past the
             // feet resting near 0.05.
             c.pad->getComponent<BoxCollider>()->setSize({2, 0.2f, 2});
         }},
        {"the pad lets the player through", 30,
         [](Course& c) {
             Physics::ignoreCollision(*c.pad->getComponent<BoxCollider>(),
                                      *c.kit.walker->capsule.get());
         }},
        {"back on the pad", 20,
         [&player](Course& c) {
             // Collision has to be on again before the player is put back, or they would fall
             // through to the floor.
             Physics::ignoreCollision(*c.pad->getComponent<BoxCollider>(),
                                      *c.kit.walker->capsule.get(), false);
             player.setPosition({0, 0.2f, -4});
         }},
        {"the pad is taken away", 30, [](Course& c) { c.world.destroy(c.pad); }},
        {"a pool rises to the chest", 10, [](Course& c) { c.pool = c.water(1.2f); }},
        {"the pool rises over the eye", 10,
         [](Course& c) {
             // The centre stays at 0.6, so 6 units of height reach from -2.4 to 3.6. The player
             // doesn't move: the walker must notice the new size by itself.
             c.pool->getComponent<BoxCollider>()->setSize({20, 6, 20});
         }},
        {"the pool is no longer water", 10, [](Course& c) { c.pool->tag = "Untagged"; }},
        {"the pool is water again", 10, [](Course& c) { c.pool->tag = "Water"; }},
        {"the pool drains", 10, [](Course& c) { c.world.destroy(c.pool); }},
    };
    std::vector<std::string> trace;
    for (const Leg& leg : legs) {
        leg.before(course);
        for (int i = 0; i < leg.frames; ++i) {
            course.world.runFrames(1, Frame);
            const Vec3 p = player.position();
            char line[160];
            const PlayerWalker& walker = *course.kit.walker;
            // %a writes a float exactly in hexadecimal, so equal text means equal bits; decimal
            // rounding could hide a tiny drift. The three flags follow as 0 or 1.
            std::snprintf(line, sizeof line, "%s: %a %a %a %d %d %d", leg.what, p.x, p.y, p.z,
                          walker.grounded, walker.swimming, walker.holdingBreath);
            trace.emplace_back(line);
        }
    }
    return trace;
}

// Skips the leg's name up to the colon and reads x merely to get to y. This relies on no leg name
// holding a colon and a space.
float heightAt(const std::string& line) {
    float x = 0, y = 0;
    std::sscanf(line.substr(line.find(": ") + 2).c_str(), "%a %a", &x, &y);
    return y;
}

// The runs go one after the other, never side by side, because both use the global mission state
// and player input.
TEST(RestingWalkerTest, TheCourseEndsTheSameDrawnAndHeadlessOnEveryFrame) {
    const std::vector<std::string> drawn = walkTheCourse(false);
    const std::vector<std::string> headless = walkTheCourse(true);
    // Equal lengths make the shared index below valid for both traces.
    ASSERT_EQ(drawn.size(), headless.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        ASSERT_EQ(drawn[i], headless[i]) << "frame " << i;

    // The course does what it says, so the comparison covers each part.
    auto lastOf = [&](const std::string& leg) {
        // Keeps overwriting, so the last matching frame wins, when the player has had the whole
        // leg to settle. The colon in the prefix stops "stand" from matching "stand on the step".
        std::string found;
        for (const std::string& line : drawn)
            if (line.rfind(leg + ":", 0) == 0) found = line;
        return found;
    };
    // Heights of the feet: a surface's top and the skin kept above it.
    EXPECT_NEAR(heightAt(lastOf("stand on the step")), 0.22f, 0.01f);
    EXPECT_GT(heightAt(lastOf("stand on the slope")), 0.4f);
    EXPECT_NEAR(heightAt(lastOf("carried onto the pad")), 0.1f, 0.01f);
    // The pad's top at 0.03 plus a skin of about 0.02.
    EXPECT_NEAR(heightAt(lastOf("the pad sinks")), 0.05f, 0.01f);
    EXPECT_GT(heightAt(lastOf("the pad grows thicker")), 0.075f) << "pushed out of it";
    // Down on the floor at height 0, with just the skin left.
    EXPECT_NEAR(heightAt(lastOf("the pad lets the player through")), 0.02f, 0.01f);
    // The thicker pad's top at 0.08 plus the skin.
    EXPECT_NEAR(heightAt(lastOf("back on the pad")), 0.1f, 0.01f);
    EXPECT_NEAR(heightAt(lastOf("the pad is taken away")), 0.02f, 0.01f);
    auto endsWith = [&](const std::string& leg, const std::string& tail) {
        const std::string line = lastOf(leg);
        // The length check comes first, since a tail longer than the line would make the
        // subtraction wrap round.
        return line.size() >= tail.size() && line.substr(line.size() - tail.size()) == tail;
    };
    // The tail reads grounded, swimming, holding the breath.
    EXPECT_TRUE(endsWith("a pool rises to the chest", " 1 1 0")) << "swimming";
    EXPECT_TRUE(endsWith("the pool rises over the eye", " 1 1 1")) << "holding the breath";
    EXPECT_TRUE(endsWith("the pool is no longer water", " 1 0 0"));
    EXPECT_TRUE(endsWith("the pool is water again", " 1 1 1"));
    EXPECT_TRUE(endsWith("the pool drains", " 1 0 0"));
}

} // namespace
