#pragma once
// The input of a nav mesh bake: one triangle soup in world space. A triangle (a, b, c) faces
// up when cross(b - a, c - a) points up; only triangles facing up within the slope limit are
// walkable, the others still block.
#include "engine/core/Math.h"
#include "engine/nav/NavBuildSettings.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rl {

struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices; // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }

    // Appends a mesh; a mirroring transform keeps the triangles facing the same side.
    void addTriangles(std::span<const Vec3> meshVertices, std::span<const std::uint32_t> meshIndices,
                      const Mat4& transform = Mat4(1.0f));
    // A closed box of the given half extents around the transform's origin.
    void addBox(const Mat4& transform, const Vec3& halfExtents);
    // A grid of columns x rows heights, row-major, rows along +z; origin is the first sample.
    void addHeightField(const Vec3& origin, int columns, int rows, float spacing,
                        std::span<const float> heights);

    // Empty when the soup can be baked; otherwise says what is wrong with it.
    std::string validate() const;

    // Hash of the geometry and the settings it is baked with; names the cache file.
    std::uint64_t hash(const NavBuildSettings& settings) const;
};

} // namespace rl
