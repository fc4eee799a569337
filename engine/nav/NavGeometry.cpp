/*
 * Gathers triangles from meshes, boxes, convex shapes and height fields into one shared vertex and
 * index list. Each add method appends its vertices, then its indices shifted by the number of
 * vertices already there, so earlier triangles stay valid. Convex shapes also leave a solid with
 * bounds and outward planes, which can tell whether a point lies inside. Input indices are not
 * checked while adding to the plain triangle list; validate does that over the finished lists, and
 * hash turns the geometry and the bake settings into one number.
 */
#include "engine/nav/NavGeometry.h"

#include "engine/core/Log.h"
#include "engine/nav/NavHash.h"

#include <array>
#include <climits>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <type_traits>

namespace rl {
namespace {

// Version of the hashed layout; bump it when the hash input changes.
constexpr std::uint32_t HashLayout = 1;

// The result is not divided by w, so the matrix must be affine.
Vec3 transformPoint(const Mat4& m, const Vec3& p) {
    return Vec3(m * Vec4(p, 1.0f));
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

void NavGeometry::addTriangles(std::span<const Vec3> meshVertices,
                               std::span<const std::uint32_t> meshIndices, const Mat4& transform) {
    // With 4 vertices already stored, mesh index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vec3& v : meshVertices)
        vertices.push_back(transformPoint(transform, v));
    // A negative determinant means the transform mirrors and would turn faces inside out. Swapping
    // the last two corners, 0 1 2 into 0 2 1, keeps the winding facing the same way.
    const bool mirrored = glm::determinant(transform) < 0.0f;
    // A trailing incomplete triangle is dropped: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
        indices.push_back(base + meshIndices[i]);
        indices.push_back(base + meshIndices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + meshIndices[mirrored ? i + 1 : i + 2]);
    }
}

// Inside means strictly behind every plane; a point on a face is outside. A solid without planes
// contains nothing, where the loop alone would let any point through.
bool NavSolid::contains(const Vec3& p) const {
    for (const Vec4& plane : planes)
        if (glm::dot(Vec3(plane), p) + plane.w >= 0.0f) return false;
    return !planes.empty();
}

void NavGeometry::addConvexSolid(std::span<const Vec3> meshVertices,
                                 std::span<const std::uint32_t> meshIndices,
                                 const Mat4& transform) {
    if (meshVertices.empty()) return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    NavSolid solid;
    // Starts from a real vertex; starting from zero would stretch the bounds to the origin.
    solid.boundsMin = solid.boundsMax = transformPoint(transform, meshVertices.front());
    Vec3 centre(0.0f);
    for (const Vec3& v : meshVertices) {
        const Vec3 p = transformPoint(transform, v);
        vertices.push_back(p);
        centre += p;
        solid.boundsMin = glm::min(solid.boundsMin, p);
        solid.boundsMax = glm::max(solid.boundsMax, p);
    }
    centre /= static_cast<float>(meshVertices.size());
    for (std::size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
        std::uint32_t a = base + meshIndices[i];
        std::uint32_t b = base + meshIndices[i + 1];
        std::uint32_t c = base + meshIndices[i + 2];
        Vec3 normal = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The centre of a convex shape is inside it, so every face looks away from it.
        if (glm::dot(normal, vertices[a] - centre) < 0.0f) {
            // The winding is corrected along with the normal, so input order and mirroring
            // transforms do not matter here.
            std::swap(b, c);
            normal = -normal;
        }
        indices.insert(indices.end(), {a, b, c});
        const float length = glm::length(normal);
        // A triangle with almost no area has no usable normal. It adds no plane, though its
        // indices stay in the list.
        if (length > 1e-12f) {
            normal /= length;
            // With a unit normal the plane gives a signed distance. A top face at y = 2 has normal
            // (0, 1, 0) and w = -2, so a point at y = 1.5 yields -0.5, inside.
            solid.planes.emplace_back(normal, -glm::dot(normal, vertices[a]));
        }
    }
    solids.push_back(std::move(solid));
}

void NavGeometry::addBox(const Mat4& transform, const Vec3& halfExtents) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the number choose the x, y and z signs: corner 5 is (+, -, +).
        corners[static_cast<std::size_t>(i)] =
            halfExtents *
            Vec3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    }
    // Two triangles per face, corners numbered by their x, y, z signs as bits.
    static constexpr std::uint32_t faces[36] = {
        0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
        2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5,
    };
    addConvexSolid(corners, faces, transform);
}

void NavGeometry::addHeightField(const Vec3& origin, int columns, int rows, float spacing,
                                 std::span<const float> heights) {
    // The small sizes are refused first, so negative counts never reach the unsigned
    // multiplication.
    if (columns < 2 || rows < 2 ||
        heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
        Log::error("NavGeometry: height field needs at least 2 x 2 samples, one per grid point");
        return;
    }
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x)
            vertices.push_back(origin + Vec3(static_cast<float>(x) * spacing,
                                             heights[static_cast<std::size_t>(z * columns + x)],
                                             static_cast<float>(z) * spacing));
    const auto at = [&](int x, int z) {
        return base + static_cast<std::uint32_t>(z * columns + x);
    };
    for (int z = 0; z + 1 < rows; ++z) {
        for (int x = 0; x + 1 < columns; ++x) {
            // Two triangles per cell, wound so that their normals point up for positive spacing;
            // Recast judges walkable slope by that direction. A 3 x 3 grid has 4 cells and gives 8
            // triangles.
            indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            indices.insert(indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    }
}

std::string NavGeometry::validate() const {
    if (indices.empty()) return "no triangles";
    if (indices.size() % 3 != 0) return "index count is not a multiple of three";
    // Recast takes vertex counts and indices as int.
    if (vertices.size() > static_cast<std::size_t>(INT_MAX)) return "too many vertices";
    for (std::uint32_t index : indices)
        if (index >= vertices.size()) return "index " + std::to_string(index) + " out of range";
    for (const Vec3& v : vertices)
        if (!finite(v)) return "vertex is not finite";
    return {};
}

// Each list is preceded by its length, so values cannot move from one list to the next and leave
// the same input. Order counts: the same triangles added in another order hash differently. Solid
// bounds are left out, as they follow from the vertices.
std::uint64_t NavGeometry::hash(const NavBuildSettings& settings) const {
    Fnv1a64 h;
    h.u32(HashLayout);
    h.u64(vertices.size());
    for (const Vec3& v : vertices) {
        h.f32(v.x);
        h.f32(v.y);
        h.f32(v.z);
    }
    h.u64(indices.size());
    for (std::uint32_t index : indices)
        h.u32(index);
    h.u64(solids.size());
    for (const NavSolid& solid : solids) {
        h.u64(solid.planes.size());
        for (const Vec4& plane : solid.planes)
            for (int i = 0; i < 4; ++i)
                h.f32(plane[i]);
    }
    // The field's type picks the branch at compile time. A field added to forEachField enters the
    // hash by itself.
    NavBuildSettings::forEachField(settings, [&](const auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, float>)
            h.f32(field);
        else
            h.i32(field);
    });
    return h.value();
}

} // namespace rl
