#pragma once
#include "content/terrain/Biome.h"
#include "engine/core/Scene.h"

namespace rl {
class RenderSettings;
class World;
struct TerrainPalette;

// The biome's sky, fog and ambient light, and its sun.
RenderSettings* addSkyAndSun(World& world, const TerrainPalette& palette);
// "DESERT", "GREEN", "SNOW": the ground with its collider, the sun and sky, the props with their
// colliders, and the nav mesh baked (or loaded from the cache) from them.
SceneBuilder terrainSceneBuilder(Biome biome);
} // namespace rl
