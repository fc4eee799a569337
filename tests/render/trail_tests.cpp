/*
 * Checks how a trail gains, moves and drops its points, and how a line places its points in the
 * world, without drawing anything. Two tests call record with positions and times of their own;
 * two others move or toggle an object and let the world's steps do the recording.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace rl {
namespace {

TEST(TrailRenderer, DropsPointsOlderThanItsTime) {
    World world;
    auto* trail = world.createObject("Bullet")->addComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i <= 10; ++i)
        trail->record({float(i), 0, 0}, i * 0.1);
    // Recorded at 0.0 .. 1.0 s; at 1.0 s only the last 0.5 s remain.
    ASSERT_EQ(trail->points().size(), 6u);
    // The point recorded at 0.5 s is exactly 0.5 s old at the end and still kept, so x 5 to 10
    // makes six.
    EXPECT_FLOAT_EQ(trail->points().front().position.x, 5.0f);
    EXPECT_FLOAT_EQ(trail->points().back().position.x, 10.0f);
}

TEST(TrailRenderer, SmallMovesMoveTheHeadInsteadOfAddingPoints) {
    World world;
    auto* trail = world.createObject("Bullet")->addComponent<TrailRenderer>();
    trail->minVertexDistance = 1.0f;
    trail->record({0, 0, 0}, 0.0);
    trail->record({0.2f, 0, 0}, 0.01);
    trail->record({0.4f, 0, 0}, 0.02);
    ASSERT_EQ(trail->points().size(), 2u);
    EXPECT_FLOAT_EQ(trail->points().back().position.x, 0.4f);
    // 1.5 is over 1 from both the start and the head at 0.4, so this record adds a point.
    trail->record({1.5f, 0, 0}, 0.03);
    EXPECT_EQ(trail->points().size(), 3u);
}

TEST(TrailRenderer, FollowsItsObjectAndStopsWhenNotEmitting) {
    World world;
    GameObject* bullet = world.createObject("Bullet");
    auto* trail = bullet->addComponent<TrailRenderer>();
    // Long enough that no point expires during the test, so the counts show recording alone.
    trail->time = 10.0f;
    for (int i = 0; i < 5; ++i) {
        bullet->transform().setPosition({0, 0, float(i)});
        world.step(1.0f / 60.0f);
    }
    EXPECT_EQ(trail->points().size(), 5u);
    EXPECT_FLOAT_EQ(trail->points().back().position.z, 4.0f);
    trail->emitting = false;
    bullet->transform().setPosition({0, 0, 9});
    world.step(1.0f / 60.0f);
    EXPECT_EQ(trail->points().size(), 5u);
}

TEST(TrailRenderer, ReenabledTrailStartsAfresh) {
    World world;
    GameObject* bullet = world.createObject("Bullet");
    auto* trail = bullet->addComponent<TrailRenderer>();
    world.runFrames(3);
    ASSERT_FALSE(trail->points().empty());
    bullet->setActive(false);
    bullet->setActive(true);
    // No step runs after the toggle, so the toggle itself must clear the points.
    EXPECT_TRUE(trail->points().empty());
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
    World world;
    GameObject* sight = world.createObject("Sight");
    sight->transform().setPosition({1, 2, 3});
    sight->transform().setEulerAngles({0, 90, 0}); // forward turns to +x
    auto* line = sight->addComponent<LineRenderer>();
    // Local (0, 0, 10) turns to (10, 0, 0) and, moved by (1, 2, 3), ends at (11, 2, 3).
    line->points = {{0, 0, 0}, {0, 0, 10}};
    line->useWorldSpace = false;
    const auto world1 = line->worldPoints();
    EXPECT_NEAR(world1[1].x, 11.0f, 1e-4f);
    EXPECT_NEAR(world1[1].z, 3.0f, 1e-4f);
    line->useWorldSpace = true;
    EXPECT_EQ(line->worldPoints()[1], Vec3(0, 0, 10));
}

} // namespace
} // namespace rl
