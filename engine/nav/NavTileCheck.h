#pragma once
// Detour trusts a tile's header: its counts decide where each array starts and how far Detour
// reads and writes. A tile read from a file is checked against its size and against itself
// before Detour sees it, so a damaged cache is rejected instead of crashing every start.
#include <DetourNavMesh.h>

#include "engine/nav/NavBuildSettings.h"

#include <cstddef>
#include <string>

namespace rl::nav {

// Why the mesh parameters cannot be used with these build settings; empty when they can.
std::string checkMeshParams(const dtNavMeshParams& params, const NavBuildSettings& settings);
// Why the `size` bytes at `data` are not a tile Detour can take; empty when they are. `data`
// must be aligned as Detour's allocations are.
std::string checkTile(const unsigned char* data, std::size_t size, const dtNavMeshParams& params);

} // namespace rl::nav
