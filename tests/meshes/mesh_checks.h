/*
 * Tests whether a mesh is sound enough to draw and offers small measurements on triangles and
 * boxes. wellFormed() stops at the first fault and runs its checks in an order where later ones
 * rely on earlier ones. triangleArea() and inside() check nothing themselves, so indices must
 * already be valid.
 */
#pragma once
// Checks shared by the mesh suites.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>
#include <sstream>

#include "engine/render/Mesh.h"

namespace rl::testing {

// Indices in range, some triangles, unit normals, every triangle with area and flat-shaded
// along its own winding, colours in range.
inline ::testing::AssertionResult wellFormed(const Mesh& m) {
    // Joins its arguments into one message headed by the mesh's name.
    auto fail = [&](const auto&... parts) {
        std::ostringstream s;
        s << m.name << ": ";
        (s << ... << parts);
        return ::testing::AssertionFailure() << s.str();
    };
    const size_t n = m.positions.size();
    // Comes first because the loops below use one index for all three arrays.
    if (m.normals.size() != n || m.colours.size() != n) return fail("attribute counts differ");
    if (m.indices.empty() || m.indices.size() % 3 != 0) return fail("no whole triangles");
    // Must pass before any position is fetched through an index.
    for (uint32_t i : m.indices)
        if (i >= n) return fail("index ", i, " out of ", n);
    for (size_t i = 0; i < n; ++i) {
        if (std::abs(glm::length(m.normals[i]) - 1.0f) > 1e-3f)
            return fail("normal ", i, " not unit");
        const Vec4& c = m.colours[i];
        if (glm::any(glm::lessThan(c, Vec4(0.0f))) || glm::any(glm::greaterThan(c, Vec4(1.0f))))
            return fail("colour ", i, " out of range");
    }
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const Vec3 w = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // The length of the cross product is twice the area. Normalising a zero vector below would
        // give no usable direction.
        if (glm::length(w) < 1e-10f) return fail("triangle ", t / 3, " has no area");
        const Vec3 face = glm::normalize(w);
        // A dot product of 0.999 allows about 2.6 degrees between the face and each corner's
        // normal.
        for (uint32_t v : {a, b, c})
            if (glm::dot(face, m.normals[v]) < 0.999f)
                return fail("triangle ", t / 3, " winds against its normal");
    }
    return ::testing::AssertionSuccess();
}

// t is an offset into the index list, not a triangle number: the third triangle starts at 6.
inline float triangleArea(const Mesh& m, size_t t) {
    const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
               c = m.positions[m.indices[t + 2]];
    return 0.5f * glm::length(glm::cross(b - a, c - a));
}

// Points on the border count as inside, and the margin widens the box on every side.
inline bool inside(const Vec3& p, const Vec3& lo, const Vec3& hi, float margin = 0.0f) {
    return glm::all(glm::greaterThanEqual(p, lo - margin)) &&
           glm::all(glm::lessThanEqual(p, hi + margin));
}

} // namespace rl::testing
