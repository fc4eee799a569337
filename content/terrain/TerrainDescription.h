#pragma once
// Everything a terrain scene is built from, generated from a biome and a seed alone.
#include <cstdint>
#include <vector>

#include "content/terrain/HeightField.h"
#include "content/terrain/Prop.h"
#include "content/terrain/TerrainMesh.h"
#include "content/terrain/TerrainPalette.h"
#include "state/Terrain.h"

namespace rl {

struct TerrainDescription {
    Environment biome;
    uint64_t seed;
    HeightField heights;
    TerrainPalette palette;
    TerrainMesh mesh;
    std::vector<Prop> props;
};

TerrainDescription describeTerrain(Environment biome, uint64_t seed);

} // namespace rl
