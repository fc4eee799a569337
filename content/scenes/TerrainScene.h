#pragma once
#include "engine/core/Scene.h"
#include "state/Terrain.h"

namespace rl {
class RenderSettings;
class World;
struct TerrainPalette;

// The biome's sky, fog and ambient light, and its sun.
RenderSettings* addSkyAndSun(World& world, const TerrainPalette& palette);
// Each terrain scene (named in state/Terrain.h): the ground with its collider, the sun and
// sky, the props with their colliders, and the nav mesh baked (or loaded from the cache) from
// them.
SceneBuilder terrainSceneBuilder(Environment biome);
} // namespace rl
