/*
 * Looks a scene name up in the terrain table; case matters, so "desert" logs an error and yields
 * nullopt.
 */
#include "state/Terrain.h"

#include <string>

#include "engine/core/Log.h"

namespace rl {

std::optional<Environment> terrainFromSceneName(std::string_view name) {
    if (const TerrainName* entry = findTerrainName(name)) return entry->environment;
    Log::error("Unknown terrain scene: '" + std::string(name) + "'");
    return std::nullopt;
}

} // namespace rl
