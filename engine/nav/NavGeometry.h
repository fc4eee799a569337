#pragma once
// The input of a nav mesh bake: one triangle soup in world space. A triangle (a, b, c) faces
// up when cross(b - a, c - a) points up; only triangles facing up within the slope limit are
// walkable, the others still block.
//
// Recast sees surfaces, not volumes: the ground inside a closed rock or crate would bake as
// a sealed walkable pocket. Convex solids are therefore also kept as volumes, and the bake
// clears everything walkable inside them (their top faces stay walkable).
#include "engine/core/Math.h"
#include "engine/nav/NavBuildSettings.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rl {

// A convex volume as planes (unit normal, offset): inside when dot(n, p) + offset < 0 for all.
struct NavSolid {
    std::vector<Vec4> planes;
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};

    bool contains(const Vec3& p) const;
};

struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
    std::vector<NavSolid> solids;

    std::size_t triangleCount() const { return indices.size() / 3; }

    // Appends a mesh; a mirroring transform keeps the triangles facing the same side.
    void addTriangles(std::span<const Vec3> meshVertices,
                      std::span<const std::uint32_t> meshIndices,
                      const Mat4& transform = Mat4(1.0f));
    // A closed convex mesh; its triangles are turned to face outwards and it is kept as a solid.
    void addConvexSolid(std::span<const Vec3> meshVertices,
                        std::span<const std::uint32_t> meshIndices,
                        const Mat4& transform = Mat4(1.0f));
    // A solid box of the given half extents around the transform's origin.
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
