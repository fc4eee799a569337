/*
 * Checks the mapping between terrain scene names and Environment values in both directions, along
 * with the two ways of asking about a name. terrainFromSceneName logs an error for a name it does
 * not know, while isTerrainScene just answers no, so it suits scenes that are not terrains.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "state/Terrain.h"

using namespace rl;

namespace {

TEST(TerrainNames, SceneNamesRoundTripAndOthersAreRejectedWithAnError) {
    const std::pair<std::string_view, Environment> names[] = {{"DESERT", Environment::DESERT},
                                                              {"GREEN", Environment::GREEN},
                                                              {"SNOW", Environment::SNOW}};
    for (const auto& [name, environment] : names) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(terrainFromSceneName(name), environment);
        EXPECT_EQ(terrainSceneName(environment), name);
        EXPECT_TRUE(isTerrainScene(name));
    }
    CapturingSink log;
    // Matching is by exact case, so "desert" is refused although "DESERT" is a terrain.
    EXPECT_EQ(terrainFromSceneName("desert"), std::nullopt);
    EXPECT_EQ(terrainFromSceneName(""), std::nullopt);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Unknown terrain scene: 'desert'"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Unknown terrain scene: ''"));
}

TEST(TerrainNames, OtherScenesAreNotTerrainsAndNothingIsLoggedForThem) {
    CapturingSink log;
    // "Snow" and "SNOW " differ from a real name by case or one trailing space, and neither is
    // accepted.
    for (const char* name : {"GamePlay", "FPS_Menu", "Snow", "SNOW ", ""})
        EXPECT_FALSE(isTerrainScene(name)) << name;
    EXPECT_TRUE(log.lines.empty());
}

TEST(TerrainNames, EveryGroundHasOneDistinctNameAndLevelNumbersStayPut) {
    std::set<std::string_view> seen;
    for (Environment environment : AllEnvironments) {
        const std::string_view name = terrainSceneName(environment);
        EXPECT_FALSE(name.empty());
        // insert reports false for a name already in the set, so two grounds sharing a name fail
        // here.
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
    // With the names distinct, equal sizes mean that no entry of TerrainNames is left without a
    // ground.
    EXPECT_EQ(seen.size(), TerrainNames.size());
    // Level files and scenarios number the grounds.
    EXPECT_EQ(static_cast<int>(Environment::DESERT), 0);
    EXPECT_EQ(static_cast<int>(Environment::GREEN), 1);
    EXPECT_EQ(static_cast<int>(Environment::SNOW), 2);
    // 3 is one past SNOW, and the lookup has to answer it with an empty name.
    EXPECT_EQ(terrainSceneName(static_cast<Environment>(3)), "") << "no scene for other numbers";
}

} // namespace
