/*
 * Loads the assembled game's scenes into a World and checks what comes out: the level's terrain
 * scene is active, the player and ground collider agree with its height, an agent can walk it, and
 * a repeat load reads stored nav data. The fixture sets process-wide state (data folder, settings,
 * start values) before assembling the game, so each test begins from the same point. Tests then go
 * through load(), which steps one frame after the scene load before they look at the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "content/Game.h"
#include "content/TerrainCache.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"

using namespace rl;

namespace {

struct TerrainSceneTest : ::testing::Test {
    // The process id keeps test runs side by side out of each other's folder. Tests within one
    // process share the path, so it is wiped at both ends of a test.
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                    ("ridgeline-terrain-" + std::to_string(::getpid()));
    World world;

    TerrainSceneTest() {
        // Nav data left by an earlier test would make the first load in the cache test report a
        // cache hit.
        std::filesystem::remove_all(dataDir);
        DataFolder::setCurrent(DataFolder::resolve(dataDir.string()));
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        assembleGame(world);
    }
    ~TerrainSceneTest() override {
        Settings::use(nullptr);
        std::filesystem::remove_all(dataDir);
    }
    void load(const std::string& scene, LoadMode mode = LoadMode::Single) {
        world.loadScene(scene, mode);
        world.step(1 / 60.f);
    }
};

TEST_F(TerrainSceneTest, EachLevelLoadsItsTerrainOnTopAndMakesItActive) {
    const char* expected[] = {"DESERT", "GREEN", "SNOW"};
    for (int level = 0; level < 3; ++level) {
        GlobalConstant::selectedlevel = level;
        load("GamePlay");
        world.step(1 / 60.f);
        ASSERT_NE(world.activeScene(), nullptr);
        EXPECT_EQ(world.activeScene()->name(), expected[level]);
        EXPECT_NE(world.sceneByName("GamePlay"), nullptr);
        EXPECT_TRUE(GlobalConstant::isObjectivePannel);
        // The player stands on the terrain where the level put it.
        const Vec3 p = SceneObjectsContainer::Instance()->player->transform().position();
        // The level number doubles as the Environment value, so the names in expected must stay in
        // enum order.
        const Environment biome = static_cast<Environment>(level);
        EXPECT_NEAR(p.y, groundHeight(biome, p.x, p.z), 0.05f);
        // Starts 20 above the player and reaches 30 below it. The tag check then proves that the
        // ground was hit and not something standing on it.
        const auto hit = Physics::raycast(p + Vec3(0, 20, 0), {0, -1, 0}, 50.0f, 1u << 0);
        ASSERT_TRUE(hit) << expected[level];
        EXPECT_EQ(hit->transform->gameObject().tag, "scene");
        EXPECT_NEAR(hit->point.y, p.y, 0.3f) << "the ground collider matches the terrain";
    }
}

TEST_F(TerrainSceneTest, AnAgentReachesAReachableDestinationOnEveryTerrain) {
    for (const char* terrain : {"DESERT", "GREEN", "SNOW"}) {
        load(terrain);
        NavWorld& nav = NavWorld::of(world);
        ASSERT_NE(nav.mesh(), nullptr) << terrain;
        // The raw points have y = 0, so both are snapped to the mesh first.
        const auto start = nav.nearestPoint({2, 0, 2}, 30);
        const auto goal = nav.nearestPoint({22, 0, -14}, 30);
        ASSERT_TRUE(start && goal) << terrain;
        GameObject* walker = world.createObject("Walker");
        walker->transform().setPosition(*start);
        auto* agent = walker->addComponent<NavAgent>();
        agent->setSpeed(5);
        world.step(1 / 60.f);
        ASSERT_TRUE(agent->setDestination(*goal)) << terrain;
        // Allows 30 simulated seconds, or 150 units at speed 5, for raw points about 26 units
        // apart in a straight line.
        for (int i = 0; i < 60 * 30 && math::distance(walker->transform().position(), *goal) > 0.6f;
             ++i)
            world.step(1 / 60.f);
        EXPECT_LT(math::distance(walker->transform().position(), *goal), 0.6f) << terrain;
    }
}

TEST_F(TerrainSceneTest, TheSecondLoadOfATerrainUsesTheNavCache) {
    load("SNOW");
    EXPECT_FALSE(NavWorld::of(world).usedCache());
    // Another terrain in between replaces SNOW, so the second SNOW load has to set up its
    // navigation again.
    load("GREEN");
    load("SNOW");
    EXPECT_TRUE(NavWorld::of(world).usedCache());
    EXPECT_FALSE(std::filesystem::is_empty(dataDir / "navcache"));
}

} // namespace
