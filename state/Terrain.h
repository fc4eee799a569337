#pragma once
// The three hunting grounds. A level names its ground by number (0, 1, 2, as the level files
// and scenarios know them) and each ground is also a scene, loaded by its upper-case name.
// This is the one table of those names.
#include <array>
#include <optional>
#include <string_view>

namespace rl {

enum class Environment { DESERT = 0, GREEN = 1, SNOW = 2 };

struct TerrainName {
    std::string_view name;
    Environment environment;
};

inline constexpr std::array<TerrainName, 3> TerrainNames{
    {{"DESERT", Environment::DESERT}, {"GREEN", Environment::GREEN}, {"SNOW", Environment::SNOW}}};

inline constexpr std::array<Environment, 3> AllEnvironments{Environment::DESERT, Environment::GREEN,
                                                            Environment::SNOW};

// The scene name; empty for a value outside the enum (no scene has that name).
constexpr std::string_view terrainSceneName(Environment environment) {
    for (const TerrainName& entry : TerrainNames)
        if (entry.environment == environment) return entry.name;
    return {};
}

// The table entry of an exact scene name, or null.
constexpr const TerrainName* findTerrainName(std::string_view name) {
    for (const TerrainName& entry : TerrainNames)
        if (entry.name == name) return &entry;
    return nullptr;
}

// Quietly: the scene-loaded listener asks this of every scene.
constexpr bool isTerrainScene(std::string_view name) {
    return findTerrainName(name) != nullptr;
}

// The ground of an exact scene name; anything else logs an error and gives nothing.
std::optional<Environment> terrainFromSceneName(std::string_view name);

} // namespace rl
