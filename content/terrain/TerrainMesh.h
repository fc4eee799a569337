#pragma once
// Flat-shaded triangle list of a height field: every face has its own three vertices, one
// normal and one colour. The renderer draws it as is and physics builds its triangle mesh
// from positions + indices. Each triangle (a, b, c) winds so cross(b - a, c - a) points along
// its normal, which is always upward.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/terrain/HeightField.h"
#include "content/terrain/TerrainPalette.h"
#include "engine/core/Math.h"

namespace rl {

struct TerrainMesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> colours;
    std::vector<uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
};

TerrainMesh buildMesh(const HeightField& field, const TerrainPalette& palette);

struct WaterBody;
// The flat surface of the water, over every cell of ground it covers.
TerrainMesh buildWaterMesh(const HeightField& field, const WaterBody& water, const Vec4& colour);

} // namespace rl
