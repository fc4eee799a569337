/*
 * Follows the bomb from the plant button through typing, drop and countdown to the blast and the
 * level's count of explosions. `BombTest` gives the level one bomb point and one target place with
 * the same index. Planting takes a click on "btnC4Ready", about a second for the bomb to come out,
 * then `startArming`. From the drop on, `GlobalConstant::C4DestroyTime` is the shared clock that
 * the tests compare with the timer text, the beeps and the explosion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayFixture.h"
#include "mission/CameraShake.h"
#include "mission/TargetPlace.h"

using namespace rl;

namespace {

struct BombTest : test::PlayFixture {
    Ref<GameObject> bombPoint; // the level's bomb object at point 0
    Ref<GameObject> plantButton;

    BombTest() {
        // Stored in the constructor so that it is in place when `SetUp` starts the mission.
        configureLevel = [this](LevelController& level, GameObject& root) {
            World& w = root.world();
            bombPoint = w.createObject("BombPoint", &root.transform());
            level.timeBombs.push_back({bombPoint, {}});
            level.animalsTokill = 3; // the bomb alone does not win
            GameObject* place = w.createObject("TargetPlace", &root.transform());
            // With the size below, the box spans x 3.5 to 6.5, y 0 to 2 and z 5.5 to 8.5: a player
            // at (5, 0, 7) is inside and one at (30, 0, 30) outside.
            place->transform().setPosition({5, 1, 7}); // where the level puts the player
            auto* trigger = place->addComponent<BoxCollider>();
            trigger->setSize({3, 2, 3});
            trigger->setTrigger(true);
            auto* target = place->addComponent<TargetPlace>();
            // Matches the index of the bomb point pushed above; the plant button test reads it
            // back as `c4pointId`.
            target->id = 0;
            target->C4Button = &ui().c4ReadyBtn->gameObject();
        };
    }
    void SetUp() override {
        startMission();
        // Hidden by hand and followed by a frame, so a button seen later was shown by the mission
        // itself.
        ui().c4ReadyBtn->gameObject().setActive(false);
        step();
    }
    bool plantButtonShown() { return ui().c4ReadyBtn->gameObject().activeSelf(); }
    // Returns just after the drop, with the countdown hardly begun. The second wait is in game
    // time and covers the ten characters and the drop.
    void plantAndArm() {
        game().BtnClick("btnC4Ready");
        seconds(1.1f); // the bomb comes out
        game().startArming();
        gameSeconds(3.05f);
    }
    // Null until the bomb has been dropped, which the tests use as the sign of the drop.
    C4controller* placedBomb() { return world.findObjectOfType<C4controller>(); }
};

TEST_F(BombTest, ArmingTypesTheCodeThenDropsTheBombAndStartsAFifteenSecondCountdown) {
    game().BtnClick("btnC4Ready");
    EXPECT_TRUE(weapons->isC4Activiting);
    EXPECT_FALSE(ui().playerControlsPanel->activeSelf());
    seconds(1.1f);
    EXPECT_TRUE(weapons->C4->activeSelf()) << "the bomb is in the hands";

    game().startArming();
    game().startArming(); // a second press while typing starts nothing more
    // The first character needs only one frame, not a full typing interval.
    step();
    EXPECT_EQ(ui().timeBombScreenText->text, "1");
    // At 0.3 s a character, the sixth comes at 1.5 s and the tenth at 2.7 s, so the checks at 1.5
    // s and 2.75 s fall just behind them.
    gameSeconds(1.5f);
    EXPECT_EQ(ui().timeBombScreenText->text, "123456");
    EXPECT_EQ(placedBomb(), nullptr);
    gameSeconds(1.25f);
    EXPECT_EQ(ui().timeBombScreenText->text, "1234567890");
    EXPECT_EQ(container().timeBombAudioSource->requests().size(), 10u) << "one click per character";
    // All ten characters are typed, yet the bomb is still held: the drop is a step of its own that
    // follows within 30 frames.
    EXPECT_FALSE(container().timeBombAnimator->getBool("IsDrop"));

    ASSERT_TRUE(stepUntil([&] { return placedBomb() != nullptr; }, 30));
    EXPECT_TRUE(container().timeBombAnimator->getBool("IsDrop"));
    EXPECT_LT(glm::distance(placedBomb()->transform().position(), player().transform().position()),
              0.01f);
    EXPECT_FLOAT_EQ(GlobalConstant::C4DestroyTime, 15.0f);
    EXPECT_TRUE(GlobalConstant::isC4buttonPress);
    EXPECT_TRUE(ui().timerPanel->activeSelf());
    EXPECT_TRUE(ui().playerControlsPanel->activeSelf());
    EXPECT_FALSE(ui().c4ActivationBtn->gameObject().activeSelf());
    EXPECT_FALSE(weapons->isC4Activiting) << "the bomb is put away";
    // The text is read one frame after the drop, when the timer has had an update.
    step();
    EXPECT_EQ(ui().timerText->text, "15");
}

TEST_F(BombTest, TheTimerCountsDownInWholeNumbersAndTheExplosionComesInTheFirstFrameAtZero) {
    plantAndArm();
    std::vector<std::string> shown;
    // Fifteen seconds are 900 frames, so the limit of 1000 only ends a countdown that has stuck.
    for (int frame = 0; frame < 1000 && GlobalConstant::C4DestroyTime > 0.0f; ++frame) {
        step();
        // Records changes only, so a skipped number, a fraction or a step backwards would show up
        // in the list.
        if (shown.empty() || shown.back() != ui().timerText->text)
            shown.push_back(ui().timerText->text);
        // Checked after each step, so it also covers the frame that brings the time to zero: the
        // explosion belongs to the next one.
        ASSERT_EQ(GlobalConstant::totalTimeBombsToExplode, 0);
    }
    const std::vector<std::string> whole{"15", "14", "13", "12", "11", "10", "9", "8",
                                         "7",  "6",  "5",  "4",  "3",  "2",  "1", "0"};
    EXPECT_EQ(shown, whole);
    EXPECT_TRUE(ui().timerPanel->activeSelf());

    step();
    EXPECT_EQ(GlobalConstant::totalTimeBombsToExplode, 1);
    EXPECT_FALSE(ui().timerPanel->activeSelf());
    EXPECT_FALSE(GlobalConstant::isInC4State);
    EXPECT_FALSE(bombPoint->activeSelf()) << "the level was told of bomb point 0";
    EXPECT_FALSE(state().levelWinCalledFlag) << "the kills are still missing";
    step(30);
    EXPECT_EQ(GlobalConstant::totalTimeBombsToExplode, 1) << "one explosion per countdown";
}

TEST_F(BombTest, ThePlacedBombBeepsFasterAtSixSecondsFallsSilentAtOneAndShakesTheCameraAsItBlows) {
    plantAndArm();
    C4controller& bomb = *placedBomb();
    AudioSource& beeps = *bomb.source;
    Transform& eye = container().playerCameraSmoothMouseLookScript->transform();
    // Taken before the blast, as the measure for both the shaking and the return to rest.
    const Vec3 rest = eye.localPosition();

    // Stops just above six seconds; the ten frames below take about 0.17 s and carry the time
    // across the switch of clips.
    ASSERT_TRUE(stepUntil([] { return GlobalConstant::C4DestroyTime <= 6.1f; }));
    EXPECT_NE(beeps.clip, bomb.clip2);
    step(10);
    EXPECT_EQ(beeps.clip, bomb.clip2);
    EXPECT_TRUE(beeps.isPlaying());
    EXPECT_FLOAT_EQ(beeps.volume, 1.0f);
    ASSERT_TRUE(stepUntil([] { return GlobalConstant::C4DestroyTime <= 0.9f; }));
    EXPECT_FLOAT_EQ(beeps.volume, 0.0f);

    ASSERT_TRUE(stepUntil([] { return GlobalConstant::totalTimeBombsToExplode == 1; }));
    // The explosion is counted first; by the end of the next frame the placed bomb has taken the
    // signal and cleared it.
    step();
    EXPECT_FALSE(GlobalConstant::C4Exlosion) << "the bomb takes the signal";
    const ExplosiveReceiver& explosive = *bomb.gameObject().getComponent<ExplosiveReceiver>();
    EXPECT_TRUE(explosive.exploded()) << "given its hit points and one more";
    EXPECT_GT(glm::distance(eye.localPosition(), rest), 1e-4f) << "shaking";
    // The blast reaches the bomb one frame later. The object is only deactivated, so the reference
    // `bomb` still works below.
    step();
    EXPECT_FALSE(bomb.gameObject().activeSelf()) << "blown away by its own blast";
    // The extra 0.1 s leaves room for the shake to remove its component and restore the camera.
    gameSeconds(BombBlastShake + 0.1f);
    EXPECT_EQ(eye.gameObject().getComponent<CameraShake>(), nullptr);
    EXPECT_LT(glm::distance(eye.localPosition(), rest), 1e-5f) << "back at rest";
}

TEST_F(BombTest, TheBombComesOutOncePerMission) {
    game().BtnClick("btnC4Ready");
    seconds(1.1f);
    // Going back to the guns before arming puts the bomb away, but the one use is spent.
    game().BtnClick("btnChangeToGunControll");
    step();
    EXPECT_FALSE(weapons->isC4Activiting);
    EXPECT_FALSE(weapons->C4->activeSelf());
    EXPECT_TRUE(ui().playerControlsPanel->activeSelf());

    game().BtnClick("btnC4Ready");
    seconds(1.1f);
    EXPECT_FALSE(weapons->isC4Activiting);
    EXPECT_FALSE(weapons->C4->activeSelf());
    // Calls the handler directly, so the refusal is shown to hold without the click as well.
    game().C4buttonDown();
    seconds(1.1f);
    EXPECT_FALSE(weapons->C4->activeSelf());
}

TEST_F(BombTest, TheBombPointOffersThePlantButtonOnlyWhileThePlayerStandsThereAndIsNotPlanting) {
    // The level starts the player inside the box, so the test begins by taking them out.
    player().transform().setPosition({30, 0, 30});
    step(3);
    EXPECT_FALSE(plantButtonShown());
    player().transform().setPosition({5, 0, 7});
    step(3);
    EXPECT_TRUE(plantButtonShown());
    EXPECT_EQ(GlobalConstant::c4pointId, 0);

    // The player has not moved, so the button can only vanish because planting has begun; going
    // back to the guns brings it back.
    game().BtnClick("btnC4Ready");
    step(30);
    EXPECT_FALSE(plantButtonShown()) << "planting";
    game().BtnClick("btnChangeToGunControll");
    step(3);
    EXPECT_TRUE(plantButtonShown());

    player().transform().setPosition({30, 0, 30});
    step(3);
    EXPECT_FALSE(plantButtonShown());
}

} // namespace
