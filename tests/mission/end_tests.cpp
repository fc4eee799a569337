/*
 * Covers how a mission ends: the win sequence with its payment and unlocking, the failure
 * sequence, and a death that turns the first into the second. Both slow time to 0.3 and wait three
 * game seconds before showing their panel. A win pays 360 coins per kill, counts the figures up
 * and saves the coins when the buttons appear. Saved values go through `GameData`, while kills,
 * level and outcome are shared in `GlobalConstant`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayFixture.h"

using namespace rl;

namespace {

struct EndTest : test::PlayFixture {
    void SetUp() override {
        // The target of 50 is never reached here, so an ending comes only from the call or the
        // damage in the test.
        configureLevel = [](LevelController& level, GameObject&) { level.animalsTokill = 50; };
        startMission();
        step();
        // Both are hidden by hand, so their later appearance can be credited to the failure
        // sequence.
        ui().gameOverPanel->setActive(false);
        ui().gameOverButtonsContainer->setActive(false);
    }
    void saved(int coins, int unlockLevel) {
        GameData::writeInt(GameData::Coins, coins);
        GameData::writeInt(GameData::UnlockLevel, unlockLevel);
    }
    int coins() { return GameData::readInt(GameData::Coins); }
    int unlockLevel() { return GameData::readInt(GameData::UnlockLevel); }
    Text& earned() { return *counter().rewradMoneyText[0]; }
    Text& balance() { return *counter().rewradMoneyText[1]; }
    bool buttonsShown() { return counter().AllButton->activeSelf(); }
    // The distinct figures the earned text shows until the panel's buttons appear.
    std::vector<std::string> countUpOfEarned() {
        std::vector<std::string> shown;
        // The text is read after each step, so the frame that brings the buttons is still
        // recorded. Some tests ignore the result and use this only to run the sequence to its end.
        for (int frame = 0; frame < 5000 && !buttonsShown(); ++frame) {
            step();
            if (!earned().text.empty() && (shown.empty() || shown.back() != earned().text))
                shown.push_back(earned().text);
        }
        return shown;
    }
};

TEST_F(EndTest, SuccessWaitsThreeSecondsAtAThirdOfNormalSpeedThenPaysTheKillsAndCountsUp) {
    saved(105, 1);
    GlobalConstant::animalsKilled = 7;
    game().startSuccessSequence();
    EXPECT_TRUE(state().levelWinCalledFlag);
    EXPECT_FLOAT_EQ(world.clock.timeScale, 0.3f);
    // At a scale of 0.3 this is 580 frames, just short of the three seconds; the next 0.15 s add
    // 30 frames and pass them.
    gameSeconds(2.9f);
    EXPECT_FALSE(ui().gameWinPanel->activeSelf());
    gameSeconds(0.15f);
    ASSERT_TRUE(ui().gameWinPanel->activeSelf());
    // Seven kills at 360 each; with the 105 saved before, the new balance is 2625.
    EXPECT_EQ(GlobalConstant::rewardCount, 2520);
    EXPECT_EQ(unlockLevel(), 2);
    EXPECT_TRUE(GlobalConstant::isSuccess);
    EXPECT_FALSE(ui().gamePlayHud->activeSelf());
    EXPECT_FALSE(ui().playerControlsPanel->activeSelf());
    EXPECT_EQ(counter().addCointList, (std::vector<int>{2520, 2625}));
    EXPECT_FLOAT_EQ(world.clock.timeScale, 0.3f) << "the next mission start restores it";

    // The panel has been up for about 0.05 s, so the two checks fall near 0.4 s and 0.6 s, on
    // either side of the stars.
    gameSeconds(0.35f);
    EXPECT_FALSE(counter().startsObj->activeSelf());
    gameSeconds(0.2f);
    EXPECT_TRUE(counter().startsObj->activeSelf()) << "the stars, 0.5 s after the panel";

    const std::vector<std::string> steps{"252",  "504",  "756",  "1008", "1260",
                                         "1512", "1764", "2016", "2268", "2520"};
    EXPECT_EQ(countUpOfEarned(), steps) << "ten steps and a rest of 0";
    EXPECT_EQ(balance().text, "2625") << "262 ten times, then the rest of 5";
    EXPECT_EQ(counter().totalKill->text, "7");
    EXPECT_EQ(coins(), 105 + 2520) << "saved as the buttons appear";
    EXPECT_TRUE(counter().addCointList.empty());
}

TEST_F(EndTest, ThePaymentIsSavedOnlyWhenTheButtonsAppear) {
    saved(0, 1);
    GlobalConstant::animalsKilled = 2;
    game().startSuccessSequence();
    int framesWithButtons = 0;
    // Runs one frame beyond the first with buttons. In every frame before them the saved balance
    // must still be 0, although the count-up is already showing figures.
    for (int frame = 0; frame < 5000 && framesWithButtons < 2; ++frame) {
        step();
        if (buttonsShown())
            ++framesWithButtons;
        else
            ASSERT_EQ(coins(), 0) << "frame " << frame;
    }
    EXPECT_EQ(coins(), 720);
}

TEST_F(EndTest, TheWonLevelUnlocksTheNextOnlyWhenItIsTheHighestOpenOne) {
    struct Case {
        const char* name;
        int selectedLevel, unlockBefore, kills;
        int unlockAfter, pay;
    };
    // The selected level counts from 0 and the unlock value from 1: level 2 is the highest open
    // one when 3 are unlocked, so winning it gives 4, while with 5 unlocked nothing changes.
    const Case cases[] = {
        {"the highest open level", 2, 3, 1, 4, 360},
        {"an earlier level again", 2, 5, 1, 5, 360},
        {"a bomb win without kills", 0, 1, 0, 2, 0},
    };
    for (const Case& c : cases) {
        GlobalConstant::selectedlevel = 0; // the scene has one level to make
        startMission();
        step();
        saved(1000, c.unlockBefore);
        // Set after the mission has started with level 0, because the unlocking looks at it only
        // when the win is settled.
        GlobalConstant::selectedlevel = c.selectedLevel;
        GlobalConstant::animalsKilled = c.kills;
        game().startSuccessSequence();
        countUpOfEarned();
        EXPECT_TRUE(buttonsShown()) << c.name;
        EXPECT_EQ(unlockLevel(), c.unlockAfter) << c.name;
        EXPECT_EQ(coins(), 1000 + c.pay) << c.name;
    }
}

TEST_F(EndTest, APlayerKilledDuringTheWaitGetsTheGameOverPanelAndNoPayment) {
    saved(300, 1);
    GlobalConstant::animalsKilled = 7;
    game().startSuccessSequence();
    // One second into the wait, so the win is announced but neither shown nor paid.
    gameSeconds(1.0f);
    vitals().ApplyDamage(500.0f);
    EXPECT_TRUE(GlobalConstant::isGameOver);
    EXPECT_TRUE(state().levelFailedCalledFlag);
    // Brings the total to 4.5 s, past the time the win panel was due at 3 s and the game over
    // panel at about 4 s.
    gameSeconds(3.5f);
    EXPECT_TRUE(ui().gameOverPanel->activeSelf());
    EXPECT_FALSE(ui().gameWinPanel->activeSelf());
    EXPECT_FALSE(GlobalConstant::isSuccess);
    // Real seconds, because the failure has set the time scale to 0 by now and `gameSeconds` would
    // divide by it.
    seconds(10.0f);
    EXPECT_EQ(coins(), 300);
    EXPECT_EQ(unlockLevel(), 1);
}

TEST_F(EndTest, FailureShowsTheGameOverButtonsAFractionAfterThePanelAndStopsTime) {
    // Shown first, so that the check below proves the sequence hides it.
    ui().c4ReadyBtn->gameObject().setActive(true);
    game().startFailureSequence();
    EXPECT_TRUE(state().levelFailedCalledFlag);
    EXPECT_FLOAT_EQ(world.clock.timeScale, 0.3f);
    gameSeconds(2.95f);
    EXPECT_FALSE(ui().gameOverPanel->activeSelf());
    gameSeconds(0.1f);
    EXPECT_TRUE(ui().gameOverPanel->activeSelf());
    EXPECT_FALSE(ui().gameOverButtonsContainer->activeSelf());
    EXPECT_FALSE(ui().gamePlayHud->activeSelf());
    EXPECT_FALSE(ui().c4ReadyBtn->gameObject().activeSelf());
    // The buttons come between about 0.25 s and 0.35 s after the panel: still hidden here, shown
    // after the next 0.1 s.
    gameSeconds(0.2f);
    EXPECT_FALSE(ui().gameOverButtonsContainer->activeSelf());
    gameSeconds(0.1f);
    EXPECT_TRUE(ui().gameOverButtonsContainer->activeSelf());
    // Time stops once the buttons are there, so no wait in game time can follow.
    EXPECT_FLOAT_EQ(world.clock.timeScale, 0.0f);
}

} // namespace
