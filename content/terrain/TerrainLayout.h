#pragma once
// The grounds the levels are laid out on: each biome has a few layouts, each its own land
// (seed), camps, water and scatter. Layout 0 of a biome is the ground the first levels were
// laid out on: its settlements go wherever the land allows. The others place their camps at
// fixed sites (levelled for them) and may carve lakes and streams.
#include <cstdint>
#include <vector>

#include "content/terrain/PropLayouts.h"
#include "engine/core/Math.h"
#include "state/Terrain.h"

namespace rl {

struct TerrainLayout {
    Environment biome = Environment::DESERT;
    int variant = 0;
    bool operator==(const TerrainLayout&) const = default;
};

// A camp at a fixed site: its pieces around `site`, turned by `heading` degrees.
struct PlacedCamp {
    SettlementKind kind = SettlementKind::AdobeOutpost;
    Vec2 site{0.0f}; // x, z
    float heading = 0.0f;
};

// Water along a path of points: one point is a round lake, more make a stream. The ground is
// cut down to one bank height along it and dug out `depth` below that in its middle.
struct WaterPlan {
    std::vector<Vec2> path;
    float radius = 10.0f; // of the water, around the path
    float depth = 3.5f;   // of the basin below the bank
};

struct LayoutPlan {
    Environment biome = Environment::DESERT;
    uint64_t seed = 0;
    bool randomSettlements = false; // the biome's settlements wherever the land allows
    std::vector<PlacedCamp> camps;
    std::vector<WaterPlan> water;
    std::vector<ScatterRule> scatter; // placed in order, largest first
};

int layoutCount(Environment biome);
// An unknown variant reads as layout 0.
const LayoutPlan& layoutPlan(TerrainLayout layout);
// The plan of a biome's layout-0 kind of ground on any seed (what the generator tests vary).
LayoutPlan randomLayoutPlan(Environment biome, uint64_t seed);

} // namespace rl
