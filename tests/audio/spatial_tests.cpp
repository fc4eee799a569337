/*
 * Checks distanceAttenuation() and spatialGain() as plain arithmetic, with no mixer or world.
 * spatialGain() turns a listener pose, a source position and the settings (blend, minimum and
 * maximum distance) into a gain for each ear, so several cases hold one factor at full to show
 * another.
 */
#include <gtest/gtest.h>

#include "engine/audio/Spatial.h"

using namespace rl;

namespace {

struct RollOffCase {
    float distance;
    float minDistance;
    float maxDistance;
    float expected;
};

class RollOff : public ::testing::TestWithParam<RollOffCase> {};

// Between the limits the gain is 1 - (distance - min) / (max - min): at 5.5 with limits 1 and 10
// that is 1 - 4.5 / 9 = 0.5. Equal limits would make this divide by zero, so they need a case of
// their own.
TEST_P(RollOff, IsFullNearFallsLinearlyAndSilentFar) {
    const auto [distance, minDistance, maxDistance, expected] = GetParam();
    EXPECT_FLOAT_EQ(distanceAttenuation(distance, minDistance, maxDistance), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, RollOff,
    ::testing::Values(RollOffCase{0.5f, 1, 10, 1.0f}, RollOffCase{1.0f, 1, 10, 1.0f},
                      RollOffCase{5.5f, 1, 10, 0.5f}, RollOffCase{7.75f, 1, 10, 0.25f},
                      RollOffCase{10.0f, 1, 10, 0.0f}, RollOffCase{250.0f, 1, 10, 0.0f},
                      RollOffCase{5.0f, 5, 5, 1.0f}, // no fall: a step
                      RollOffCase{5.1f, 5, 5, 0.0f}));

const ListenerPose AtOrigin{}; // right is +x

TEST(SpatialGain, PlainStereoIgnoresWhereTheSourceIs) {
    const StereoGain g = spatialGain(AtOrigin, {1000, 0, 0}, {0.0f, 1, 10});
    EXPECT_FLOAT_EQ(g.left, 1.0f);
    EXPECT_FLOAT_EQ(g.right, 1.0f);
}

TEST(SpatialGain, FullyPositionalIsSilentBeyondMaxDistance) {
    const StereoGain g = spatialGain(AtOrigin, {0, 0, 10.5f}, {1.0f, 1, 10});
    EXPECT_EQ(g.left, 0.0f);
    EXPECT_EQ(g.right, 0.0f);
}

TEST(SpatialGain, BlendMixesPlainAndPositional) {
    const StereoGain g = spatialGain(AtOrigin, {0, 0, 50}, {0.25f, 1, 10});
    // The positional part is 0 at 50 units, which leaves 0.75 * 1 + 0.25 * 0.
    EXPECT_FLOAT_EQ(g.left, 0.75f);
    EXPECT_FLOAT_EQ(g.right, 0.75f);
}

TEST(SpatialGain, PansTowardsTheListenersRight) {
    // 5 is inside the minimum distance of 10, so roll-off is 1 and the pan alone sets the gains.
    const StereoGain right = spatialGain(AtOrigin, {5, 0, 0}, {1.0f, 10, 20});
    EXPECT_FLOAT_EQ(right.right, 1.0f);
    EXPECT_FLOAT_EQ(right.left, 1.0f - PanWidth);

    const ListenerPose turned{{0, 0, 0}, {-1, 0, 0}}; // facing the other way
    const StereoGain behind = spatialGain(turned, {5, 0, 0}, {1.0f, 10, 20});
    EXPECT_FLOAT_EQ(behind.left, 1.0f);
    EXPECT_FLOAT_EQ(behind.right, 1.0f - PanWidth);
}

TEST(SpatialGain, StraightAheadOrOnTopIsCentred) {
    // At distance 0 there is no direction to normalise; the result must be centred, not NaN.
    for (const Vec3& at : {Vec3(0, 0, 3), Vec3(0, 0, 0)}) {
        const StereoGain g = spatialGain(AtOrigin, at, {1.0f, 10, 20});
        EXPECT_FLOAT_EQ(g.left, 1.0f);
        EXPECT_FLOAT_EQ(g.right, 1.0f);
    }
}

TEST(SpatialGain, CombinesRollOffWithPan) {
    const ListenerPose listener{{10, 0, 0}, {1, 0, 0}};
    // Measured from the origin, 15.5 would be out of range; from the listener it is 5.5, which
    // halves both ears.
    const StereoGain g = spatialGain(listener, {10 + 5.5f, 0, 0}, {1.0f, 1, 10});
    EXPECT_FLOAT_EQ(g.right, 0.5f);
    EXPECT_FLOAT_EQ(g.left, 0.5f * (1.0f - PanWidth));
}

} // namespace
