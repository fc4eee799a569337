// The land's collision shape keeps each chunk's height range so long rays skip the chunks they
// pass above. A skipped chunk must never hold a hit: every ray meets the same point of the same
// triangle, to the last bit, as it does on a plain field of the same heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/physics/bullet/ColliderShape.h"

namespace rl::test {
namespace {

constexpr int Columns = 97, Rows = 81; // not a whole number of chunks either way
constexpr float Spacing = 2.0f;

// Dunes, a sharp ridge along a grid line, a flat plateau and a pit: hits on slopes, on edges
// shared by two triangles, on a flat top and under overhanging rays.
std::vector<float> rugged() {
    std::vector<float> heights(std::size_t(Columns) * Rows);
    std::uint32_t noise = 12345;
    for (int z = 0; z < Rows; ++z)
        for (int x = 0; x < Columns; ++x) {
            noise = noise * 1664525u + 1013904223u;
            float h = 6.0f * std::sin(x * 0.21f) * std::cos(z * 0.17f) + (noise >> 24) / 128.0f;
            if (x == 40) h += 12.0f;
            if (x > 60 && x < 80 && z > 10 && z < 30) h = 9.0f;
            if (x > 20 && x < 26 && z > 50 && z < 56) h = -15.0f;
            heights[std::size_t(z) * Columns + std::size_t(x)] = h;
        }
    return heights;
}

struct Hit {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
};

Hit cast(const btCollisionShape& shape, const btVector3& from, const btVector3& to) {
    btCollisionObject object;
    object.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &object, &shape,
                                    object.getWorldTransform(), result);
    return {result.hasHit(), result.m_closestHitFraction, result.m_hitNormalWorld};
}

bool sameBits(btScalar a, btScalar b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(HeightFieldRays, LongAndShortRaysMeetTheLandExactlyWhereAPlainFieldSaysTheyDo) {
    const std::vector<float> heights = rugged();
    const auto shaped = physics::makeHeightFieldShape(Columns, Rows, Spacing, heights, Vec3(1.0f));
    ASSERT_TRUE(shaped);
    const auto* built = static_cast<const btHeightfieldTerrainShape*>(shaped->get());
    btVector3 lo, hi;
    built->getAabb(btTransform::getIdentity(), lo, hi);
    // The same heights without the chunk ranges.
    std::vector<float> plainHeights = heights;
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    btHeightfieldTerrainShape plain(Columns, Rows, plainHeights.data(), *low, *high, 1, false);
    plain.setLocalScaling(built->getLocalScaling());

    const btVector3 half = (hi - lo) * 0.5f;
    std::uint32_t noise = 777;
    const auto unit = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        return (noise >> 8) / 16777216.0f;
    };
    const auto point = [&](float height) {
        return btVector3((unit() * 2 - 1) * half.x() * 1.1f, height,
                         (unit() * 2 - 1) * half.z() * 1.1f);
    };
    int hits = 0, misses = 0;
    for (int i = 0; i < 3000; ++i) {
        btVector3 from, to;
        switch (i % 5) {
        case 0: // a soldier's sight: long and nearly level
            from = point(unit() * 8), to = point(unit() * 8);
            break;
        case 1: // straight down
            from = point(40), to = btVector3(from.x(), -40, from.z());
            break;
        case 2: // along the ridge's grid line
            from = point(unit() * 20), to = btVector3(from.x(), unit() * 20, -from.z());
            from.setX(40 * Spacing - half.x()), to.setX(from.x());
            break;
        case 3: // up from under the land
            from = point(-30), to = point(30);
            break;
        default: // short, as a bullet mark's probe
            from = point(unit() * 10), to = from + btVector3(unit() - 0.5f, -2, unit() - 0.5f);
        }
        const Hit fast = cast(*built, from, to), slow = cast(plain, from, to);
        ASSERT_EQ(fast.hit, slow.hit) << "ray " << i;
        if (!fast.hit) {
            ++misses;
            continue;
        }
        ++hits;
        EXPECT_TRUE(sameBits(fast.fraction, slow.fraction)) << "ray " << i;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_TRUE(sameBits(fast.normal[axis], slow.normal[axis])) << "ray " << i;
    }
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 100) << "rays passing above the land";
}

} // namespace
} // namespace rl::test
