/*
 * Finds a mesh's bounds by scanning its positions, with zero for an empty mesh, and joins
 * transformed copies of other meshes onto it.
 */
#include "engine/render/Mesh.h"

#include <glm/common.hpp>
#include <glm/matrix.hpp>

namespace rl {

Vec3 Mesh::boundsMin() const {
    if (positions.empty()) return Vec3(0.0f);
    Vec3 lo = positions.front();
    for (const Vec3& p : positions)
        lo = glm::min(lo, p);
    return lo;
}

Vec3 Mesh::boundsMax() const {
    if (positions.empty()) return Vec3(0.0f);
    Vec3 hi = positions.front();
    for (const Vec3& p : positions)
        hi = glm::max(hi, p);
    return hi;
}

void Mesh::append(const Mesh& other, const Mat4& m) {
    // Taken before any corner is added: with 8 corners here, the other mesh's index 2 becomes 10.
    const auto base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    for (const Vec3& p : other.positions)
        positions.push_back(Vec3(m * Vec4(p, 1.0f)));
    for (const Vec3& n : other.normals)
        normals.push_back(glm::normalize(normalMatrix * n));
    colours.insert(colours.end(), other.colours.begin(), other.colours.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (uint32_t i : other.indices)
        indices.push_back(base + i);
}

} // namespace rl
