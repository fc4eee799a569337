/*
 * Follows a level from its making through the briefing to a timeout or a bomb explosion.
 * startMission applies configureLevel while it makes the level and then shows the briefing, so a
 * test sets the configuration first and calls pressStart when it needs the timer to run. The
 * outcome appears first as a flag in the mission state and then as a sequence on the
 * GameController, which slows time before it shows its panel. Frames run at 60 a second, and game
 * time follows the clock's time scale.
 */
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"

using namespace rl;

namespace {

struct LevelTest : test::MissionFixture {
    void pressStart() {
        Button* start = findPressableButton(world, "btnStartMission");
        ASSERT_NE(start, nullptr);
        start->press();
    }
    void seconds(float s) { world.runFrames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(LevelTest, MakingTheLevelPublishesPlacesAndBriefs) {
    configureLevel = [](LevelController& c, GameObject&) {
        c.animalsTokill = 3;
        c.animalsToKillWithHeadShoot = 1;
        c.timeBombs.resize(2);
        c.environmentType = Environment::SNOW;
        c.objectiveText = "Take down three";
    };
    startMission();
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    ASSERT_TRUE(container->levelController);
    EXPECT_EQ(GlobalConstant::totalAnimalsToKill, 3);
    EXPECT_EQ(GlobalConstant::totalAnimalsToKillWithHeadShoot, 1);
    EXPECT_EQ(GlobalConstant::timeBombsToExplode, 2);
    // The terrain scene takes its name from the environment and becomes the active one, while the
    // mission scene stays loaded beside it.
    EXPECT_EQ(world.activeScene()->name(), "SNOW");
    EXPECT_NE(world.sceneByName("GamePlay"), nullptr) << "the terrain loads on top of the mission";

    const Transform& player = container->player->transform();
    EXPECT_NEAR(player.position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(player.eulerAngles().y, 200.0f, 1e-3f);
    // The look limits lie 60 degrees to each side of the starting heading: 200 - 60 = 140 and 200
    // + 60 = 260.
    EXPECT_FLOAT_EQ(container->playerCameraSmoothMouseLookScript->minimumX, 140.0f);
    EXPECT_FLOAT_EQ(container->playerCameraSmoothMouseLookScript->maximumX, 260.0f);

    EXPECT_TRUE(GlobalConstant::isObjectivePannel);
    EXPECT_FALSE(ui().gamePlayHud->activeSelf());
    EXPECT_TRUE(container->objectiveFollowCamera->gameObject().activeSelf());
    EXPECT_EQ(ui().objectiveText->text, "Take down three");
    EXPECT_FLOAT_EQ(container->objectiveCameraFilterScript->fade, 1.0f) << "head shots asked for";
    EXPECT_TRUE(container->objectCameraSeeThrough->enabled());
}

TEST_F(LevelTest, TheBriefingKeepsTheTimerFullUntilTheMissionStarts) {
    startMission();
    seconds(30);
    // A full timer holds 60 s and loses at most about 2 s between refills, so even after 30 s it
    // must stay above 58.
    EXPECT_GT(level().remainingTimeForLevel, 58.0f) << "refilled every 2 s";
    pressStart();
    EXPECT_FALSE(GlobalConstant::isObjectivePannel);
    EXPECT_TRUE(ui().gamePlayHud->activeSelf());
    seconds(10);
    EXPECT_NEAR(level().remainingTimeForLevel, 50.0f, 0.05f);
    EXPECT_NEAR(ui().timerImage->fillAmount, 50.0f / 60.0f, 0.01f);
}

TEST_F(LevelTest, TimerTurnsRedAndFailsTheMissionOnceWhenItRunsOut) {
    startMission();
    // Hidden by hand first, so that finding it active later proves that the failure sequence
    // showed it.
    ui().gameOverPanel->setActive(false);
    pressStart();
    seconds(50);
    EXPECT_FLOAT_EQ(ui().timerImage->colour.r, 1.0f);
    // Over the last 15 s green fades with the time left while red stays full: 10 s remaining gives
    // 10 / 15, about 0.67.
    EXPECT_NEAR(ui().timerImage->colour.g, 10.0f / 15.0f, 0.01f);
    EXPECT_FALSE(state().levelFailedCalledFlag);
    seconds(10.1f);
    EXPECT_TRUE(state().levelFailedCalledFlag);
    EXPECT_NEAR(world.clock.timeScale, 0.3f, 1e-6f) << "the failure sequence slows time";
    EXPECT_FALSE(ui().gameOverPanel->activeSelf());
    // At time scale 0.3 those 3.3 s of game time take 3.3 / 0.3 = 11 s of frames, so 11.5 leaves
    // half a second of margin.
    seconds(11.5f); // 3 s of game time at 0.3, then 0.3 s more for the buttons step
    EXPECT_TRUE(ui().gameOverPanel->activeSelf());
    EXPECT_FLOAT_EQ(world.clock.timeScale, 0.0f);
    // The timer stays below zero for many frames. Had it started the sequence again on each of
    // them, later copies would still be running here, held by the stopped clock.
    EXPECT_EQ(world.findObjectOfType<GameController>()->runningSequenceCount(), 0)
        << "started once";
}

TEST_F(LevelTest, TimerDoesNothingAfterADecidedSuccessAndStandsStillAtTimeScaleZero) {
    startMission();
    pressStart();
    world.clock.timeScale = 0.0f;
    seconds(20);
    EXPECT_NEAR(level().remainingTimeForLevel, 60.0f, 0.05f);
    world.clock.timeScale = 1.0f;
    // Set by hand in place of a win. The timer still counts down past zero afterwards; only the
    // failure is held back.
    state().levelWinCalledFlag = true;
    seconds(61);
    EXPECT_LT(level().remainingTimeForLevel, 0.0f);
    EXPECT_FALSE(state().levelFailedCalledFlag);
    EXPECT_FALSE(world.findObjectOfType<GameController>()->isSequenceRunning("GameOverPannel"));
}

TEST_F(LevelTest, ABombExplosionBlowsItsObjectsAwayAndCanCompleteTheLevel) {
    // Declared outside because the configuration fills them by reference while startMission runs,
    // and the checks need them afterwards.
    Ref<GameObject> bomb, crate;
    configureLevel = [&](LevelController& c, GameObject& root) {
        bomb = root.world().createObject("Bomb", &root.transform());
        crate = root.world().createObject("Crate", &root.transform());
        crate->transform().setPosition({0, 1, 3});
        crate->addComponent<BoxCollider>();
        // Kinematic holds the crate still until the explosion, which has to switch that off before
        // its push can move the crate.
        crate->addComponent<Rigidbody>()->setKinematic(true);
        c.timeBombs.push_back({bomb, {crate}});
    };
    startMission();
    // Has to follow startMission, which writes the level's own target here. With no kills asked
    // for, the one bomb is all that remains to complete the level.
    GlobalConstant::totalAnimalsToKill = 0;
    pressStart();
    seconds(1);
    const float startZ = crate->transform().position().z;
    level().TimeBombExploded(0);
    EXPECT_FALSE(bomb->activeSelf());
    EXPECT_FALSE(crate->getComponent<Rigidbody>()->isKinematic());
    // The win is decided within the call itself, while the success panel comes from a sequence
    // that runs on later.
    EXPECT_TRUE(state().levelWinCalledFlag);
    seconds(0.5f);
    EXPECT_GT(crate->transform().position().z, startZ + 0.05f) << "pushed along the bomb's forward";
    EXPECT_TRUE(world.findObjectOfType<GameController>()->isSequenceRunning("GameSuccessPannel"));
}

TEST_F(LevelTest, AnUnknownBombPointIsLoggedAndChangesNothing) {
    startMission();
    // Created before the call, since it catches only what is logged while it exists.
    CapturingSink sink;
    // This level was given no bomb points, so index 3 is out of range and must not count as an
    // explosion.
    level().TimeBombExploded(3);
    EXPECT_TRUE(sink.contains(LogLevel::Error, "LevelController: no bomb point 3"));
    EXPECT_FALSE(state().levelWinCalledFlag);
}

} // namespace
