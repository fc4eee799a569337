/*
 * Turns a height field into triangle meshes, one for the ground and one for the surface of a water
 * body. Ground faces share no vertices, so each can carry its own flat normal and colour. Water
 * cells become level quads of four vertices, shared by the two triangles of the cell but not with
 * neighbouring cells.
 */
#include "content/terrain/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/terrain/Noise.h"
#include "content/terrain/TerrainShape.h"

namespace rl {

namespace {

constexpr uint32_t FaceNoiseSeed = 0x5eed7e11u;

// Corners may come in either turn. With a at the origin, b at +x and c at +z, the cross product
// points down, so b and c swap and the normal flips, keeping winding and normal in agreement.
void addFace(TerrainMesh& mesh, Vec3 a, Vec3 b, Vec3 c, const TerrainPalette& palette,
             float noise) {
    Vec3 n = glm::cross(b - a, c - a);
    if (n.y < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    n = glm::normalize(n);
    // Rounding can leave n.y just above 1, where acos would return NaN.
    const float slope = std::acos(std::clamp(n.y, -1.0f, 1.0f)) * math::Rad2Deg;
    const float height = (a.y + b.y + c.y) / 3.0f;
    const Vec4 colour = palette.groundColour(height, slope, noise);

    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (const Vec3& p : {a, b, c}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        mesh.colours.push_back(colour);
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
}

} // namespace

TerrainMesh buildMesh(const HeightField& field, const TerrainPalette& palette) {
    TerrainMesh mesh;
    const int cells = field.cellsPerSide();
    // Two triangles of three unshared vertices per cell: 10 cells a side need 600 vertices and as
    // many indices.
    const auto vertexCount = static_cast<std::size_t>(cells) * static_cast<std::size_t>(cells) * 6;
    mesh.positions.reserve(vertexCount);
    mesh.normals.reserve(vertexCount);
    mesh.colours.reserve(vertexCount);
    mesh.indices.reserve(vertexCount);

    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const Vec3 p00 = field.samplePosition(i, j);
            const Vec3 p10 = field.samplePosition(i + 1, j);
            const Vec3 p01 = field.samplePosition(i, j + 1);
            const Vec3 p11 = field.samplePosition(i + 1, j + 1);
            // Doubling i gives each triangle its own noise: cell 3 reads columns 6 and 7, cell 4
            // reads 8 and 9.
            const float noiseA = latticeSigned(2 * i, j, FaceNoiseSeed);
            const float noiseB = latticeSigned(2 * i + 1, j, FaceNoiseSeed);
            // Alternating diagonals give the faceted look without long straight creases.
            if ((i + j) % 2 == 0) {
                addFace(mesh, p00, p01, p11, palette, noiseA);
                addFace(mesh, p00, p11, p10, palette, noiseB);
            } else {
                addFace(mesh, p00, p01, p10, palette, noiseA);
                addFace(mesh, p10, p01, p11, palette, noiseB);
            }
        }
    }
    return mesh;
}

TerrainMesh buildWaterMesh(const HeightField& field, const WaterBody& water, const Vec4& colour) {
    TerrainMesh mesh;
    const int cells = field.cellsPerSide();
    // Distance is measured from the middle of a cell, so the extra two spacings keep cells that
    // only partly reach into the water.
    const float reach = water.radius + 2.0f * field.spacing();
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            Vec3 corners[4] = {field.samplePosition(i, j), field.samplePosition(i + 1, j),
                               field.samplePosition(i + 1, j + 1), field.samplePosition(i, j + 1)};
            const Vec3 middle = (corners[0] + corners[2]) * 0.5f;
            if (water.distanceFrom({middle.x, middle.z}) > reach) continue;
            float lowest = corners[0].y;
            for (const Vec3& c : corners)
                lowest = std::min(lowest, c.y);
            // Cells with no corner below the surface are skipped. A partly sunken cell keeps its
            // full quad, and the higher ground covers the rest.
            if (lowest >= water.surface) continue;
            const auto first = static_cast<uint32_t>(mesh.positions.size());
            for (Vec3& c : corners) {
                c.y = water.surface;
                mesh.positions.push_back(c);
                mesh.normals.push_back(math::Up);
                mesh.colours.push_back(colour);
            }
            // Wound so the face's normal points up.
            mesh.indices.insert(mesh.indices.end(),
                                {first, first + 2, first + 1, first, first + 3, first + 2});
        }
    }
    return mesh;
}

} // namespace rl
