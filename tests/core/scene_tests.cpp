/*
 * Runs a real World through scene loads and checks which objects survive, which scene is active
 * and when the builders run. The fixture registers three small builders, and its load helper asks
 * for a scene and then steps one frame, so assertions after it see the finished load. The
 * background-load tests step by hand instead, to look at the operation between frames. The closing
 * tests turn to the clock: the time since a load, and fixed steps under a changing time scale.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace rl;

namespace {

struct SceneTest : ::testing::Test {
    World world;
    // Counts runs of the Menu builder, which tells a pending background load from one that has
    // built its objects.
    int menuLoads = 0;
    void SetUp() override {
        world.registerScene("Menu", [this](World& w, Scene&) {
            ++menuLoads;
            w.createObject("MenuRoot");
        });
        world.registerScene("Mission", [](World& w, Scene&) { w.createObject("MissionRoot"); });
        world.registerScene("Terrain", [](World& w, Scene&) { w.createObject("Ground"); });
    }
    void load(const std::string& name, LoadMode mode = LoadMode::Single) {
        world.loadScene(name, mode);
        world.step(1 / 60.f);
    }
};

TEST_F(SceneTest, SingleLoadReplacesEverythingButSurvivors) {
    load("Menu");
    GameObject* keeper = world.createObject("GameData");
    world.dontDestroyOnLoad(keeper);
    // Refs are taken before the load because they test false once their object is destroyed, where
    // a raw pointer would dangle.
    Ref<GameObject> keeperRef = keeper;
    Ref<GameObject> menuRoot = world.find("MenuRoot");
    load("Mission");
    EXPECT_FALSE(menuRoot);
    EXPECT_TRUE(keeperRef);
    EXPECT_NE(world.find("GameData"), nullptr);
    EXPECT_NE(world.find("MissionRoot"), nullptr);
    EXPECT_EQ(world.activeScene()->name(), "Mission");
    // The surviving GameData does not keep its old scene in the list; only Mission counts as
    // loaded.
    EXPECT_EQ(world.loadedScenes().size(), 1u);
}

TEST_F(SceneTest, AdditiveLoadKeepsBothAndChangesActiveSceneOnlyWhenAsked) {
    load("Mission");
    load("Terrain", LoadMode::Additive);
    EXPECT_NE(world.find("MissionRoot"), nullptr);
    EXPECT_NE(world.find("Ground"), nullptr);
    EXPECT_EQ(world.activeScene()->name(), "Mission");
    ASSERT_TRUE(world.setActiveScene(world.sceneByName("Terrain")));
    EXPECT_EQ(world.activeScene()->name(), "Terrain");
    load("Menu");
    EXPECT_EQ(world.find("Ground"), nullptr) << "a single load unloads additive scenes too";
}

TEST_F(SceneTest, SceneLoadedEventNamesTheSceneAndMode) {
    std::vector<std::pair<std::string, LoadMode>> seen;
    world.sceneLoaded.add([&](Scene& s, LoadMode m) { seen.emplace_back(s.name(), m); });
    load("Mission");
    load("Terrain", LoadMode::Additive);
    // An ASSERT, because the indexing below would run past the end of a shorter vector.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("Mission"), LoadMode::Single));
    EXPECT_EQ(seen[1], std::make_pair(std::string("Terrain"), LoadMode::Additive));
}

TEST_F(SceneTest, LoadRequestedDuringABuildHappensNextFrame) {
    world.registerScene("Level", [](World& w, Scene&) {
        w.createObject("LevelRoot");
        w.loadScene("Terrain", LoadMode::Additive);
    });
    // The single step inside load builds Level; the Terrain request its builder makes waits for
    // the step below.
    load("Level");
    EXPECT_EQ(world.find("Ground"), nullptr);
    world.step(1 / 60.f);
    EXPECT_NE(world.find("Ground"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadReportsProgressOverLaterFrames) {
    auto loading = world.loadSceneAsync("Menu");
    EXPECT_FALSE(loading->isDone);
    // The first step only moves progress; the builder runs in the second.
    world.step(1 / 60.f);
    EXPECT_GT(loading->progress, 0.0f);
    EXPECT_FALSE(loading->isDone);
    EXPECT_EQ(menuLoads, 0);
    world.step(1 / 60.f);
    EXPECT_TRUE(loading->isDone);
    EXPECT_FLOAT_EQ(loading->progress, 1.0f);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(world.activeScene()->name(), "Menu");
}

TEST_F(SceneTest, HeldBackgroundLoadWaitsForActivation) {
    auto loading = world.loadSceneAsync("Menu");
    loading->allowSceneActivation = false;
    world.runFrames(5);
    // Two steps finish a load that is not held. Here five leave it parked at 0.9 with the builder
    // still not run.
    EXPECT_FLOAT_EQ(loading->progress, 0.9f);
    EXPECT_EQ(menuLoads, 0);
    loading->allowSceneActivation = true;
    world.step(1 / 60.f);
    EXPECT_TRUE(loading->isDone);
}

TEST_F(SceneTest, UnknownSceneIsALoggedErrorAndNothingChanges) {
    load("Menu");
    // In place before the request, so it catches the error whether the request or the step logs
    // it.
    CapturingSink sink;
    world.loadScene("Nowhere");
    world.step(1 / 60.f);
    EXPECT_TRUE(
        sink.contains(LogLevel::Error,
                      "Scene \"Nowhere\" couldn't be loaded: no scene is registered by that name"));
    EXPECT_EQ(world.activeScene()->name(), "Menu");
}

TEST_F(SceneTest, TimeSinceSceneLoadRestartsAtASingleLoad) {
    load("Menu");
    world.runFrames(60);
    // Sixty frames of 1/60 s make the one second.
    EXPECT_NEAR(world.clock.timeSinceSceneLoad(), 1.0f, 1e-3f);
    load("Mission");
    EXPECT_NEAR(world.clock.timeSinceSceneLoad(), 0.0f, 1e-6f);
}

TEST_F(SceneTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    auto* counter = world.createObject("C")->addComponent<Counter>();
    // Clearing the count after this frame makes the measured window exactly 60 frames.
    world.step(1 / 60.f); // start
    counter->steps = 0;
    world.runFrames(60);
    // 1 s / 0.02 s = 50; the tolerance of one allows for where the leftover time falls at the
    // window's edges.
    EXPECT_NEAR(counter->steps, 50, 1) << "0.02 s steps over one second";
    world.clock.timeScale = 0.0f;
    counter->steps = 0;
    world.runFrames(60);
    EXPECT_EQ(counter->steps, 0);
}

} // namespace
