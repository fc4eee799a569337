/*
 * Follows mission state across scene loads: the handler and the container end with their scene,
 * while the GlobalConstant values stay. The "Mission" scene makes one of each and "Empty" makes
 * nothing, so loading one after the other shows what the accessors give when no instance lives.
 * The load helper also steps one frame, and instances are asked for after that.
 */
#include <gtest/gtest.h>

#include "StateFixture.h"
#include "state/GameStateHandler.h"
#include "state/SceneObjectsContainer.h"

using namespace rl;

namespace {

struct MissionStateTest : test::StateFixture {
    MissionStateTest() {
        world.registerScene("Mission", [](World& w, Scene&) {
            w.createObject("GameStateHandler")->addComponent<GameStateHandler>();
            w.createObject("Registry")->addComponent<SceneObjectsContainer>();
        });
        world.registerScene("Empty", [](World&, Scene&) {});
    }
    void load(const char* name) {
        world.loadScene(name);
        world.step(1 / 60.f);
    }
};

TEST_F(MissionStateTest, AFreshMissionSceneGetsAFreshHandlerWithOneHealthKit) {
    load("Mission");
    // Both fields are moved off their start values, so a handler kept from the first load would
    // show.
    GameStateHandler::Instance()->healthKitsAvailable = 0;
    GameStateHandler::Instance()->levelWinCalledFlag = true;
    load("Mission");
    EXPECT_EQ(GameStateHandler::Instance()->healthKitsAvailable, 1);
    EXPECT_FALSE(GameStateHandler::Instance()->levelWinCalledFlag);
}

TEST_F(MissionStateTest, AskingWhenNoneLivesFindsNothingAndMakesNothing) {
    load("Mission");
    load("Empty");
    EXPECT_FALSE(GameStateHandler::HasInstance()) << "the old one ended with its scene";
    // Counted before the accessors are called and compared after a frame, so an object made by
    // asking would raise the number.
    const size_t objects = world.objectCount();
    EXPECT_EQ(GameStateHandler::Instance(), nullptr);
    EXPECT_EQ(GameStateHandler::InstanceOrReport(), nullptr);
    world.step(1 / 60.f);
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(world.findObjectOfType<GameStateHandler>(true), nullptr);
}

TEST_F(MissionStateTest, ALaterHandlerDestroysItself) {
    load("Mission");
    GameStateHandler* first = GameStateHandler::Instance();
    ASSERT_NE(first, nullptr);
    // Held as a Ref because the component is gone after the step: a Ref then tests false, where a
    // plain pointer would dangle.
    Ref<GameStateHandler> second = world.createObject("Extra")->addComponent<GameStateHandler>();
    world.step(1 / 60.f);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameStateHandler::Instance(), first);
}

TEST_F(MissionStateTest, SharedStateKeepsItsValuesAcrossASceneLoad) {
    load("Mission");
    // StateFixture restores the start values for each test, so these numbers do not reach the next
    // one.
    GlobalConstant::c4pointId = 4;
    GlobalConstant::animalsKilled = 3;
    GlobalConstant::numOfGarnadUsed = 1;
    load("Mission");
    EXPECT_EQ(GlobalConstant::c4pointId, 4);
    EXPECT_EQ(GlobalConstant::animalsKilled, 3) << "only the mission start resets the counters";
    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 1);
}

TEST_F(MissionStateTest, ContainerInstanceIsTheSceneOne) {
    load("Mission");
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->gameObject().name, "Registry");
    load("Empty");
    EXPECT_EQ(SceneObjectsContainer::Instance(), nullptr);
}

} // namespace
