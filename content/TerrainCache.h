#pragma once
// Each terrain layout is generated once per process from its plan; the scene builder and the
// level placements read the same description. The mission's level says which layout of its
// ground the next terrain scene of that name builds.
#include "content/terrain/TerrainDescription.h"
#include "content/terrain/TerrainLayout.h"
#include "state/Terrain.h"

namespace rl {

class World;

const TerrainDescription& terrainFor(TerrainLayout layout);
// Layout 0 of the ground.
const TerrainDescription& terrainFor(Environment biome);
float groundHeight(TerrainLayout layout, float x, float z);
float groundHeight(Environment biome, float x, float z);

// The layout the terrain scene of `layout.biome` builds from now on in this world.
void chooseTerrainLayout(World& world, TerrainLayout layout);
// Layout 0 until a level chooses another.
TerrainLayout chosenTerrainLayout(World& world, Environment biome);

} // namespace rl
