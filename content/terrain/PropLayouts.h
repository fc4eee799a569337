#pragma once
// Which props each biome scatters, and the hand-laid settlements it drops onto flat ground.
#include <vector>

#include "content/terrain/Prop.h"
#include "state/Terrain.h"

namespace rl {

struct ScatterRule {
    PropKind kind = PropKind::Rock;
    int count = 0; // aimed for; fewer when the ground runs out
    float minScale = 1.0f;
    float maxScale = 1.0f;
    float shapeJitter = 0.0f; // extra per-axis spread, so rocks squash and stretch
    float groveSize = 0.0f;   // metres; 0 spreads evenly, otherwise clumps into groves this big
    float maxHeight = 1e9f;   // above the start height; the tree line
};

// Offsets and yaw are relative to the settlement's centre and heading.
struct SettlementPiece {
    PropKind kind = PropKind::Building;
    Vec2 offset{0.0f}; // x and z, metres
    float yawDegrees = 0.0f;
};

struct SettlementLayout {
    std::vector<SettlementPiece> pieces;
};

enum class SettlementKind {
    AdobeCompound, // two adobe houses in an L, walled on the open sides
    AdobeOutpost,  // one house and two walls
    Farm,          // farmhouse with a fenced pen
    Cabin,         // log cabin with crates and a fence
    Checkpoint,    // a road block: walls across, crates for cover, a hut
    Depot,         // rows of crates inside low walls
    Lodge,         // two houses facing over a fenced yard
    Ruin,          // broken walls round an empty square
};

const SettlementLayout& settlementLayout(SettlementKind kind);
// The ground radius a settlement needs around its centre.
float settlementRadius(const SettlementLayout& layout);

struct BiomeProps {
    std::vector<SettlementLayout> settlements; // placed first, they need the most room
    std::vector<ScatterRule> scatter;          // placed in order, largest first
};

const BiomeProps& biomeProps(Environment biome);

} // namespace rl
