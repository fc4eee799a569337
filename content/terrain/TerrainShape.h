#pragma once
// Seeded height fields shaped per biome: dunes with mesas, rolling hills, a snowy valley ringed
// by mountains. Every biome keeps the middle calm (missions start there) and rises toward the
// rim so the player is boxed in by the land itself.
#include <cstdint>

#include "content/terrain/HeightField.h"
#include "state/Terrain.h"

namespace rl {

inline constexpr int TerrainSamplesPerSide = 129;
inline constexpr float TerrainSpacing = 2.5f; // metres, so the ground spans +-160 m
// Within this radius the ground stays gentle enough to walk anywhere.
inline constexpr float CalmCentreRadius = 30.0f;

// The ground at the origin is at height 0.
HeightField generateHeightField(Environment biome, uint64_t seed);

} // namespace rl
