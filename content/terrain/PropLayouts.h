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

struct BiomeProps {
    std::vector<SettlementLayout> settlements; // placed first, they need the most room
    std::vector<ScatterRule> scatter;          // placed in order, largest first
};

const BiomeProps& biomeProps(Environment biome);

} // namespace rl
