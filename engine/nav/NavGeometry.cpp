#include "engine/nav/NavGeometry.h"

#include "engine/core/Log.h"
#include "engine/nav/NavHash.h"

#include <array>
#include <climits>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <type_traits>

namespace rl {
namespace {

// Version of the hashed layout; bump it when the hash input changes.
constexpr std::uint32_t HashLayout = 1;

Vec3 transformPoint(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1.0f)); }

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

void NavGeometry::addTriangles(std::span<const Vec3> meshVertices,
                               std::span<const std::uint32_t> meshIndices, const Mat4& transform) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vec3& v : meshVertices) vertices.push_back(transformPoint(transform, v));
    const bool mirrored = glm::determinant(transform) < 0.0f;
    for (std::size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
        indices.push_back(base + meshIndices[i]);
        indices.push_back(base + meshIndices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + meshIndices[mirrored ? i + 1 : i + 2]);
    }
}

void NavGeometry::addBox(const Mat4& transform, const Vec3& halfExtents) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[static_cast<std::size_t>(i)] = transformPoint(transform, sign * halfExtents);
    }
    // Two triangles per face; each is turned to face away from the centre below.
    static constexpr std::uint32_t faces[12][3] = {
        {0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
        {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5},
    };
    const Vec3 centre = transformPoint(transform, Vec3(0.0f));
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    for (const auto& face : faces) {
        const Vec3& a = corners[face[0]];
        const Vec3& b = corners[face[1]];
        const Vec3& c = corners[face[2]];
        const bool outward = glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre) >= 0;
        indices.push_back(base + face[0]);
        indices.push_back(base + (outward ? face[1] : face[2]));
        indices.push_back(base + (outward ? face[2] : face[1]));
    }
}

void NavGeometry::addHeightField(const Vec3& origin, int columns, int rows, float spacing,
                                 std::span<const float> heights) {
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
    const auto at = [&](int x, int z) { return base + static_cast<std::uint32_t>(z * columns + x); };
    for (int z = 0; z + 1 < rows; ++z) {
        for (int x = 0; x + 1 < columns; ++x) {
            indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            indices.insert(indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    }
}

std::string NavGeometry::validate() const {
    if (indices.empty()) return "no triangles";
    if (indices.size() % 3 != 0) return "index count is not a multiple of three";
    if (vertices.size() > static_cast<std::size_t>(INT_MAX)) return "too many vertices";
    for (std::uint32_t index : indices)
        if (index >= vertices.size()) return "index " + std::to_string(index) + " out of range";
    for (const Vec3& v : vertices)
        if (!finite(v)) return "vertex is not finite";
    return {};
}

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
    for (std::uint32_t index : indices) h.u32(index);
    NavBuildSettings::forEachField(settings, [&](const auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, float>)
            h.f32(field);
        else
            h.i32(field);
    });
    return h.value();
}

} // namespace rl
