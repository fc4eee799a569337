/*
 * Drives the mission's GameController by button name and by direct call, then reads the outcome
 * from the HUD, the world clock and the static state in GlobalConstant and GameData. SetUp
 * registers an empty menu scene before it starts the mission, so the test that leaves the last
 * level has a scene to land in. Nothing moves on by itself: a delayed effect shows only after
 * world.step or seconds has run frames.
 */
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "mission/MissionCoins.h"
#include "state/GameData.h"

using namespace rl;

namespace {

struct GameControllerTest : test::MissionFixture {
    void SetUp() override {
        world.registerScene("FPS_Menu", [](World&, Scene&) {});
        startMission();
    }
    GameController& game() { return *GameController::Instance(); }
    // Rounds to whole frames at 60 a second, so 0.25 s runs 15 frames. The added half keeps a
    // product that lands just under a whole number from losing a frame.
    void seconds(float s) { world.runFrames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(GameControllerTest, TheMissionStartResetsTheCountersAndShowsTheLabels) {
    // SetUp has already started one mission, so the values are spoiled first; otherwise the second
    // start could do nothing and still pass.
    GlobalConstant::animalsKilled = 4;
    GlobalConstant::isGameOver = true;
    GameData::writeInt(GameData::Coins, 730);
    state().levelFailedCalledFlag = true;
    world.clock.timeScale = 0.3f;
    startMission();
    EXPECT_EQ(GlobalConstant::animalsKilled, 0);
    EXPECT_FALSE(GlobalConstant::isGameOver);
    EXPECT_FALSE(state().levelFailedCalledFlag);
    EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
    EXPECT_EQ(ui().coinsText->text, "730");
    GlobalConstant::animalsKilled = 2;
    world.step(1 / 60.f);
    EXPECT_EQ(ui().totalKillText->text, "2");
}

TEST_F(GameControllerTest, PauseShowsThePanelAtOnceAndStopsTimeAFractionLater) {
    game().BtnClick("btnPasue");
    EXPECT_TRUE(ui().pausePanel->activeSelf());
    EXPECT_TRUE(GlobalConstant::isPause);
    // 15 frames leave time running and 6 more stop it, which places the delayed stop between 0.25
    // s and 0.35 s after the press.
    seconds(0.25f);
    EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
    seconds(0.1f);
    EXPECT_FLOAT_EQ(world.clock.timeScale, 0.0f);
    game().BtnClick("btnResume");
    EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
    EXPECT_FALSE(ui().pausePanel->activeSelf());
}

TEST_F(GameControllerTest, AResumeWithinThePauseStepKeepsTimeRunning) {
    game().BtnClick("btnPasue");
    // The resume comes before the delayed stop. The full second that follows covers the moment it
    // was due, so a stop left pending would show as time scale 0.
    seconds(0.1f);
    game().BtnClick("btnResume");
    seconds(1.0f);
    EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
    EXPECT_FALSE(GlobalConstant::isPause);
}

TEST_F(GameControllerTest, NextAfterTheLastLevelGoesToTheMenu) {
    GlobalConstant::selectedlevel = 0; // the fixture has one level
    game().BtnClick("btnNext");
    world.step(1 / 60.f);
    EXPECT_EQ(world.activeScene()->name(), "FPS_Menu");
    // The index moves on to 1 although the only level has index 0.
    EXPECT_EQ(GlobalConstant::selectedlevel, 1);
}

TEST_F(GameControllerTest, TheLowHealthOfferShowsOncePerMission) {
    game().IsNearToDieDangerHealthZone();
    EXPECT_TRUE(ui().recoverHealthPannel->activeSelf());
    EXPECT_FLOAT_EQ(world.clock.timeScale, 0.0f);
    game().BtnClick("btnNotNow");
    EXPECT_FALSE(ui().recoverHealthPannel->activeSelf());
    EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
    // The first offer was declined, so declining uses up the mission's one offer too.
    game().IsNearToDieDangerHealthZone();
    EXPECT_FALSE(ui().recoverHealthPannel->activeSelf());
}

TEST_F(GameControllerTest, RewardOnKillNeverDropsTheLastTemplate) {
    auto& rewards = SceneObjectsContainer::Instance()->templatesContainer->rewardsOnKill;
    int made[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        rewards.push_back([&made, i](World& w, const Spawn& spawn) {
            ++made[i];
            return finishPrefab(beginPrefab(w, spawn, "Reward"));
        });
    Transform& at = world.createObject("KillPoint")->transform();
    // With this many drops, a template that can be picked is practically certain to appear, so a
    // zero for index 2 means it is out of the pick's range.
    for (int i = 0; i < 200; ++i)
        game().RewardOnKill(at);
    EXPECT_GT(made[0], 0);
    EXPECT_GT(made[1], 0);
    EXPECT_EQ(made[2], 0);
}

} // namespace

namespace {

// A watched item video pays through the mission's coin update, so the balance on screen shows
// the coins at once; with the controller gone the taker declines and the reward pays directly.
TEST_F(GameControllerTest, VideoCoinsGoThroughTheControllersCoinUpdate) {
    MissionCoins coins;
    GameData::writeInt(GameData::Coins, 40);
    ASSERT_TRUE(coins.takeCoins(1000));
    EXPECT_EQ(GameData::readInt(GameData::Coins), 1040);
    EXPECT_EQ(ui().coinsText->text, "1040");
    world.destroy(&game().gameObject());
    world.step(1 / 60.f);
    // Declining has to leave the balance alone, because the caller then pays; coins added here as
    // well would be paid twice.
    EXPECT_FALSE(coins.takeCoins(5)) << "no controller: nobody in the scene takes them";
    EXPECT_EQ(GameData::readInt(GameData::Coins), 1040);
}

} // namespace
