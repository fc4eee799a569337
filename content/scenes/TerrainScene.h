#pragma once
#include "content/terrain/Biome.h"
#include "engine/core/Scene.h"

namespace rl {
// "DESERT", "GREEN", "SNOW": the ground with its collider, the sun and sky, the props with their
// colliders, and the nav mesh baked (or loaded from the cache) from them.
SceneBuilder terrainSceneBuilder(Biome biome);
} // namespace rl
