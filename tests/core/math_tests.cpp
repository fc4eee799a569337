/*
 * Pins down the conventions and edge cases of the math and random helpers. Rotations are checked
 * by turning known axes, and euler() also against the same three turns composed with glm, down to
 * the last bit. The angle helpers are tried across the wrap at 360 degrees, and the random tests
 * reseed one shared generator to show that a seed repeats its sequence.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <cstring>
#include <glm/ext/quaternion_trigonometric.hpp>
#include <limits>

using namespace rl;

namespace {

// Compares per component, so a failure names the axis that is off.
void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(MathTest, LeftHandedRotations) {
    expectNear(math::euler(0, 90, 0) * math::Forward, math::Right);
    expectNear(math::euler(90, 0, 0) * math::Forward, -math::Up); // positive pitch looks down
    expectNear(math::lookRotation(math::Right) * math::Forward, math::Right);
    // Turning from forward to right about up counts as positive, the same sense as a positive yaw
    // above.
    EXPECT_NEAR(math::signedAngle(math::Forward, math::Right, math::Up), 90.0f, 1e-3f);
}

// Poses are compared bit for bit (hit boxes, replays), so euler() must give exactly the bits of
// the three turns composed afresh, zero angles of either sign included.
TEST(MathTest, EulerGivesTheBitsOfTheComposedTurns) {
    // The smallest positive float. Converted to radians it rounds to zero, so an angle can be
    // nonzero in degrees and still give no turn.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const Vec3 cases[] = {
        {0, 0, 0},       {-0.0f, 0, 0},    {0, -0.0f, 0},  {0, 0, -0.0f},  {-0.0f, -0.0f, -0.0f},
        {28, 0, 0},      {0, -3, 0},       {0, 0, 5},      {-80, 25, 0},   {-0.0f, 12, -0.0f},
        {45, -0.0f, 90}, {tiny, 0, -tiny}, {-tiny, 30, 0}, {1e-30f, 0, 0}, {350, 200, 5},
        {-720, 0, 1e-7f}};
    for (const Vec3& d : cases) {
        const Quat qx = glm::angleAxis(d.x * math::Deg2Rad, math::Right);
        const Quat qy = glm::angleAxis(d.y * math::Deg2Rad, math::Up);
        const Quat qz = glm::angleAxis(d.z * math::Deg2Rad, math::Forward);
        // Read from right to left: roll about z first, then pitch about x, then yaw about y.
        const Quat composed = qy * qx * qz;
        const Quat fast = math::euler(d);
        // Compares bytes because == treats 0 and -0 as equal and would hide a difference in sign.
        EXPECT_EQ(std::memcmp(&fast, &composed, sizeof(Quat)), 0)
            << d.x << "," << d.y << "," << d.z << ": " << fast.w << " " << fast.x << " " << fast.y
            << " " << fast.z << " against " << composed.w << " " << composed.x << " " << composed.y
            << " " << composed.z;
    }
}

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{10, 20, 30}, {350, 200, 5}, {0, 270, 0}, {80, 45, 0}};
    for (const Vec3& e : cases) {
        const Quat q = math::euler(e);
        // Compares rotations and not the three angles, since several triples describe one
        // rotation: a pitch of 350 is the same as -10.
        const Quat back = math::euler(math::eulerAngles(q));
        EXPECT_LT(math::angle(q, back), 1e-2f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(MathTest, AngleHelpers) {
    // The plain difference is -340; adding a full turn gives the short way, 20. The next line is
    // the same path backwards.
    EXPECT_FLOAT_EQ(math::deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(math::deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(math::moveTowards(0, 10, 3), 3);
    // A full step of 3 would reach 12, so the result stops at the target.
    EXPECT_FLOAT_EQ(math::moveTowards(9, 10, 3), 10);
    float velocity = 0;
    float v = 0;
    for (int i = 0; i < 600; ++i)
        v = math::smoothDampAngle(v, 350, velocity, 0.2f, 1 / 60.f);
    // From 0 the short way to 350 is 10 degrees backwards, so v settles near -10. It is compared
    // through deltaAngle because -10 and 350 are one direction.
    EXPECT_NEAR(math::deltaAngle(v, 350), 0.0f, 1e-2f) << "goes the short way round";
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHold) {
    Random::seed(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(Random::range(0, 10));
    Random::seed(7);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Random::range(0, 10), first[static_cast<size_t>(i)]);
    for (int i = 0; i < 1000; ++i) {
        // Integer ranges leave out the upper bound, so this gives -3 to 2; the float range below
        // may reach its upper bound.
        const int n = Random::range(-3, 3);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 3);
        const float f = Random::range(2.0f, 4.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 4.0f);
        EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.0f);
    }
    // An empty integer range gives its lower bound back.
    EXPECT_EQ(Random::range(5, 5), 5);
}

} // namespace
