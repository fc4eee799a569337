#pragma once
// Each terrain is generated once per process from its biome's fixed seed; the scene builder
// and the level placements read the same description.
#include "content/terrain/Biome.h"
#include "content/terrain/TerrainDescription.h"

namespace rl {

const TerrainDescription& terrainFor(Biome biome);
float groundHeight(Biome biome, float x, float z);

} // namespace rl
