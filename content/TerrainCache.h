#pragma once
// Each terrain is generated once per process from its biome's fixed seed; the scene builder
// and the level placements read the same description.
#include "content/terrain/TerrainDescription.h"
#include "state/Terrain.h"

namespace rl {

const TerrainDescription& terrainFor(Environment biome);
float groundHeight(Environment biome, float x, float z);

} // namespace rl
