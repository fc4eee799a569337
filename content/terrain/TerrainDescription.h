#pragma once
// Everything a terrain scene is built from, generated from a layout plan alone.
#include <cstdint>
#include <vector>

#include "content/terrain/HeightField.h"
#include "content/terrain/Prop.h"
#include "content/terrain/TerrainLayout.h"
#include "content/terrain/TerrainMesh.h"
#include "content/terrain/TerrainPalette.h"
#include "content/terrain/TerrainShape.h"
#include "state/Terrain.h"

namespace rl {

struct TerrainDescription {
    Environment biome;
    uint64_t seed;
    HeightField heights;
    TerrainPalette palette;
    TerrainMesh mesh;
    std::vector<Prop> props;
    std::vector<WaterBody> water;
};

TerrainDescription describeTerrain(const LayoutPlan& plan);
// The layout-0 kind of ground of a biome, on any seed.
TerrainDescription describeTerrain(Environment biome, uint64_t seed);

} // namespace rl
