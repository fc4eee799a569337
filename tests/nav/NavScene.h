#pragma once
// Small scenes for the nav tests: a flat 40 x 40 m ground with a wall across the middle and a
// separate island 10 m east of it, with the shared temporary folder for cache files.
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "testkit/TempFolder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace rl::test {

struct Box {
    Vec3 centre;
    Vec3 halfExtents;

    bool containsXZ(const Vec3& p) const {
        return std::abs(p.x - centre.x) < halfExtents.x && std::abs(p.z - centre.z) < halfExtents.z;
    }
};

// Too high to climb; the path from west to east has to go round one of its ends.
inline const Box Wall{{0.0f, 1.5f, 0.0f}, {1.0f, 1.5f, 6.0f}};
constexpr float GroundHalfSize = 20.0f;
// The mesh floats up to one cell height above the ground it was baked from.
constexpr float MeshHeightSlack = NavBuildSettings{}.cellHeight + 0.02f;
inline const Vec3 IslandCentre{34.0f, 0.0f, 0.0f};

inline void addFlatSquare(NavGeometry& g, const Vec3& centre, float halfSize) {
    const int samples = static_cast<int>(halfSize) + 1;
    const float spacing = 2.0f * halfSize / static_cast<float>(samples - 1);
    const std::vector<float> heights(static_cast<std::size_t>(samples * samples), centre.y);
    g.addHeightField(centre - Vec3(halfSize, 0.0f, halfSize), samples, samples, spacing, heights);
}

inline NavGeometry wallScene(const Box& wall = Wall) {
    NavGeometry g;
    addFlatSquare(g, Vec3(0.0f), GroundHalfSize);
    addFlatSquare(g, IslandCentre, 4.0f);
    g.addBox(glm::translate(Mat4(1.0f), wall.centre), wall.halfExtents);
    return g;
}

inline float horizontalDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Does the segment a-b pass through the box's footprint? Sampled finely enough for tests.
inline bool crossesXZ(const Box& box, const Vec3& a, const Vec3& b) {
    constexpr int Steps = 200;
    for (int i = 0; i <= Steps; ++i)
        if (box.containsXZ(a + (b - a) * (static_cast<float>(i) / Steps))) return true;
    return false;
}

// Baked once per test program; null when the bake failed (the log says why).
inline NavMesh* wallMesh() {
    static std::optional<NavMesh> mesh = NavMesh::bake(wallScene());
    return mesh ? &*mesh : nullptr;
}

} // namespace rl::test
