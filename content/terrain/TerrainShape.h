#pragma once
// Seeded height fields shaped per biome: dunes with mesas, rolling hills, a snowy valley ringed
// by mountains. Every biome keeps the middle calm (missions start there) and rises toward the
// rim so the player is boxed in by the land itself.
#include <cstdint>
#include <vector>

#include "content/terrain/HeightField.h"
#include "content/terrain/TerrainLayout.h"
#include "state/Terrain.h"

namespace rl {

inline constexpr int TerrainSamplesPerSide = 129;
inline constexpr float TerrainSpacing = 2.5f; // metres, so the ground spans +-160 m
// Within this radius the ground stays gentle enough to walk anywhere.
inline constexpr float CalmCentreRadius = 30.0f;

// The ground at the origin is at height 0.
HeightField generateHeightField(Environment biome, uint64_t seed);

// Water as it lies on the shaped ground: a flat surface over its dug-out bed.
struct WaterBody {
    std::vector<Vec2> path;
    float radius = 0.0f;
    float surface = 0.0f; // height of the water's top
    float bed = 0.0f;     // height of its deepest point
    // Distance of a ground point from the water's middle line.
    float distanceFrom(Vec2 p) const;
};

// Levels the ground under the plan's camps and digs its water; returns the water.
std::vector<WaterBody> shapeForLayout(HeightField& field, const LayoutPlan& plan);

} // namespace rl
