#pragma once
// Recast bake of a triangle soup into Detour tiles; tiles are built on all cores.
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavTiles.h"

#include <optional>
#include <string>

namespace rl::nav {

// Every polygon carries this flag so the default query filter accepts it.
constexpr unsigned short WalkableFlag = 1;

struct BakeOutcome {
    std::optional<TileSet> tiles;
    std::string error; // why there are no tiles
};

BakeOutcome bakeTiles(const NavGeometry& geometry, const NavBuildSettings& settings);

} // namespace rl::nav
