/*
 * Runs the training mission frame by frame and checks what the player would see or hear: the end
 * panels, health kits, the bomb, the typed code, spoken instructions and warnings. The tests
 * mostly write the shared GlobalConstant counters and flags themselves, then step the world so
 * that the components react to them. Waits are split in two, one ending just before an event is
 * due and one just after, which pins its time from both sides. Components that read their fields
 * on activation are built on an inactive object, filled in and then switched on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TrainingFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SpeechSynthesizer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "mission/GamePlayKillPrediction.h"
#include "mission/InstructionController.h"
#include "mission/SegmentText.h"
#include "mission/TypeWriter.h"
#include "mission/WarnigController.h"

using namespace rl;

namespace {

// ---- GamePlay ----

struct GamePlayTest : test::TrainingFixture {
    // Makes both pairs of counters equal, so neither kills nor bombs are missing. The kill count
    // also sets the reward: 3 kills at 600 each give the 1800 expected below.
    void finishObjectives(int kills) {
        GlobalConstant::totalAnimalsToKill = GlobalConstant::animalsKilled = kills;
        GlobalConstant::targetc4exploded = GlobalConstant::totalc4exploded = 1;
    }
};

// Each case reloads the scene, so the saved values are written before loadScene and the objectives
// are finished only after the new scene's first step.
TEST_F(GamePlayTest, TheWinPanelComesThreeSecondsAfterTheLastKillPaysSixHundredEachAndUnlocks) {
    struct Case {
        int unlocked, selected, unlockedAfter;
    };
    // The unlock rule: only winning the highest open level opens the next one.
    for (const Case c : {Case{1, 0, 2}, Case{3, 2, 4}, Case{5, 2, 5}}) {
        SCOPED_TRACE(c.unlocked);
        GameData::writeInt(GameData::UnlockLevel, c.unlocked);
        GameData::writeInt(GameData::Coins, 100);
        // The selected level counts from 0 and the unlocked one from 1. Level 2 with 3 unlocked is
        // the highest open one, so 4 opens; the same level with 5 unlocked is a replay, so 5
        // stays.
        GlobalConstant::selectedlevel = c.selected;
        world.loadScene("Training");
        step();
        finishObjectives(3);
        step();
        EXPECT_TRUE(game->isRunSuccess);
        seconds(2.9f);
        EXPECT_FALSE(shown(ui().gameWinPanel)) << "no panel before 3 s";
        seconds(0.2f);
        ASSERT_TRUE(shown(ui().gameWinPanel));
        EXPECT_EQ(GlobalConstant::rewardCount, 1800);
        EXPECT_EQ(GameData::readInt(GameData::UnlockLevel), c.unlockedAfter);
        // The counter gets the reward first and then the new balance: 100 saved coins + 1800 =
        // 1900.
        EXPECT_EQ(game->moneyCounterAdd->addCointList, (std::vector<int>{1800, 1900}));
        EXPECT_TRUE(GlobalConstant::isSuccess);
        EXPECT_FALSE(shown(ui().gamePlayHud));
        EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f) << "no slow-down before the panel";
    }
}

TEST_F(GamePlayTest, ADeathShowsTheGameOverPanelTwoSecondsLaterAndCancelsAPendingWin) {
    finishObjectives(2);
    step();
    seconds(1.0f);
    GlobalConstant::isGameOver = true;
    step();
    EXPECT_TRUE(game->isRun);
    seconds(1.8f);
    EXPECT_FALSE(shown(ui().gameOverPanel));
    seconds(0.3f);
    EXPECT_TRUE(shown(ui().gameOverPanel));
    EXPECT_TRUE(shown(ui().gameOverButtonsContainer)) << "no delayed buttons step";
    // This wait brings the time since the win to about 1.0 + 1.8 + 0.3 + 1.0 = 4.1 s, past the 3 s
    // at which the win panel would have come had the death not cancelled it.
    seconds(1.0f);
    EXPECT_FALSE(shown(ui().gameWinPanel)) << "the death came before the win panel";
    EXPECT_EQ(GlobalConstant::rewardCount, 0);
}

TEST_F(GamePlayTest, OneHealthKitIsUsedPerPressOfTheHealthButton) {
    game->HealthKit = 2;
    vitals->hitPoints = 100;
    // Nothing has called HealthRecover yet, but this step still uses a kit, so one use is already
    // requested when play starts. 100 + 300 is cut to the maximum of 200.
    step();
    EXPECT_FLOAT_EQ(vitals->hitPoints, 200) << "the first kit heals by 300, up to the most";
    EXPECT_EQ(game->HealthKit, 1);
    EXPECT_EQ(ui().healthkitCountText->text, "1");

    vitals->hitPoints = 100;
    // Several frames at low health show that the request is used up by the first kit and doesn't
    // carry on into later frames.
    step(5);
    EXPECT_FLOAT_EQ(vitals->hitPoints, 100) << "no second kit without a press";
    game->HealthRecover();
    step();
    EXPECT_FLOAT_EQ(vitals->hitPoints, 200);
    EXPECT_EQ(game->HealthKit, 0);

    vitals->hitPoints = 100;
    game->HealthRecover();
    step();
    EXPECT_FLOAT_EQ(vitals->hitPoints, 100) << "no kits left";
}

TEST_F(GamePlayTest, TheNextButtonSendsThePlayerToTheStoreOfTheMenu) {
    // The click sets the flag at once, but the menu scene is active only after the next step.
    game->BtnClick("btnNext");
    EXPECT_TRUE(GlobalConstant::comeFromGamePlay);
    step();
    ASSERT_NE(world.activeScene(), nullptr);
    EXPECT_EQ(world.activeScene()->name(), "FPS_Menu");
}

TEST_F(GamePlayTest, ArmingClicksThroughTheStoryThenTheBombCountsDownAndThrowsTheWalls) {
    game->story = "ABCD";
    GlobalConstant::c4pointId = 0; // the player stands at the bomb point
    game->BtnClick("btnC4Ready");
    EXPECT_FALSE(ui().playerJoystick->activeSelf()) << "the stick is off while arming";
    EXPECT_FALSE(ui().zoomSlider->gameObject().activeSelf());
    step();
    // Four characters at 0.3 s each take 1.2 s, so the bomb is still unarmed at 1.1 s and armed at
    // 1.3 s.
    seconds(1.1f);
    EXPECT_FALSE(GlobalConstant::isC4buttonPress);
    seconds(0.2f);
    EXPECT_TRUE(GlobalConstant::isC4buttonPress) << "four clicks of 0.3 s";
    EXPECT_TRUE(shown(ui().timerPanel));
    EXPECT_TRUE(ui().playerJoystick->activeSelf());
    step();
    EXPECT_EQ(ui().timerText->text, "15");
    // Pressed while the countdown runs. The explosion count of exactly 1 below shows that this
    // press adds no second bomb.
    game->BtnClick("btnC4Ready"); // a second arming never starts
    seconds(15.1f);
    EXPECT_EQ(GlobalConstant::totalc4exploded, 1);
    EXPECT_FALSE(bombPoint->activeSelf());
    EXPECT_FALSE(wall->isKinematic());
    EXPECT_FALSE(shown(ui().timerPanel));
    EXPECT_FALSE(game->isRunSuccess) << "kills are still missing";
}

TEST_F(GamePlayTest, NoKillCompletesTheTrainingWhileItsBombIsStillToBlow) {
    GlobalConstant::animalsKilled = 2; // one more completes the kills
    const GamePlayKillPrediction prediction;
    EXPECT_EQ(prediction.predictKill(1), ActionType::NoAction) << "the bomb is missing";
    GlobalConstant::totalc4exploded = 1;
    EXPECT_EQ(prediction.predictKill(1), ActionType::LevelCompleted);
    // GamePlay is what holds the win back for the bomb. With it gone, the same kill is predicted
    // to complete the level although totalc4exploded is back at 0.
    world.destroy(&game->gameObject());
    step();
    GlobalConstant::totalc4exploded = 0;
    EXPECT_EQ(prediction.predictKill(1), ActionType::LevelCompleted)
        << "without GamePlay the level's win test alone answers";
}

// ---- TypeWriter ----

struct TypeWriterTest : test::TrainingFixture {
    // Builds the screen inactive because the text, animator and bomb spawner must be in place
    // before the typing starts. Activation picks the code, so callers can read story as soon as
    // this returns.
    TypeWriter* makeScreen() {
        GameObject* screen = world.createObject("BombScreen", nullptr, false);
        auto* typer = screen->addComponent<TypeWriter>();
        typer->txt = screen->addComponent<SegmentText>();
        AnimatorController drop;
        drop.parameters.push_back(AnimParameter::boolean("IsDrop"));
        drop.states.push_back({"Held"});
        typer->anim = screen->addComponent<Animator>(drop);
        // Stands in for the real bomb model: it puts a named object at the spawn position, so a
        // test can find it and see where it was dropped.
        typer->C4Model = [](World& w, const Spawn& spawn) {
            GameObject* model = w.createObject("DroppedBomb");
            model->transform().setPosition(spawn.position);
            return model;
        };
        screen->setActive(true);
        return typer;
    }
};

TEST_F(TypeWriterTest, EveryOneOfTheTenCodesComesUpOverSeedsTheLastIncluded) {
    std::set<std::string> picked;
    for (uint64_t seed = 0; seed < 300; ++seed) {
        // Fixed seeds make the run repeatable, and 300 draws from ten codes leave next to no
        // chance of missing one by luck.
        Random::seed(seed);
        TypeWriter* typer = makeScreen();
        picked.insert(typer->story);
        world.destroy(&typer->gameObject());
    }
    const std::vector<std::string> codes = TypeWriter().numberList;
    // Comparing whole sets catches a code that is never drawn as well as one that isn't in the
    // list.
    EXPECT_EQ(picked, std::set<std::string>(codes.begin(), codes.end()));
    EXPECT_TRUE(picked.count("044678090"));
}

TEST_F(TypeWriterTest, TypesACharacterEveryHalfSecondOfGameTimeThenDropsTheBombAtThePlayer) {
    vitals->transform().setPosition({3, 0, -4});
    world.clock.timeScale = 0.5f; // game time: twice the real time
    TypeWriter* typer = makeScreen();
    const std::string code = typer->story;
    ASSERT_EQ(code.size(), 9u);
    // At half speed a character takes one real second. Starting half a second in puts the checks
    // at 0.5, 1.5 and so on up to 8.5 s, midway between characters, so a frame of rounding can't
    // change the result.
    seconds(0.5f); // looked at between two characters
    for (size_t typed = 1; typed <= code.size(); ++typed) {
        EXPECT_EQ(typer->txt->text, code.substr(0, typed)) << typed;
        // The bomb must still be missing while the ninth character is checked; it falls during the
        // last wait of the loop.
        EXPECT_EQ(world.find("DroppedBomb"), nullptr);
        seconds(1.0f);
    }
    EXPECT_TRUE(typer->anim->getBool("IsDrop"));
    GameObject* dropped = world.find("DroppedBomb");
    ASSERT_NE(dropped, nullptr);
    EXPECT_LT(glm::distance(dropped->transform().position(), Vec3(3, 0, -4)), 1e-4f);
}

TEST(SegmentText, EachCharacterLightsItsSegmentsOnThePlate) {
    constexpr size_t PerBox = 12; // triangles
    struct Case {
        const char* text;
        size_t segments;
    };
    for (const Case c : {Case{"", 0}, Case{"8", 7}, Case{"1", 2}, Case{"-", 1}, Case{"x", 0},
                         Case{"2436", 5 + 5 + 4 + 6}}) {
        const Mesh mesh = SegmentText::build(c.text, 9, 0.1f, {}, {});
        // The plate is a box too, hence the 1: an empty text gives 12 triangles, \"8\" gives 12 *
        // 8 = 96 and \"2436\" gives 12 * 21 = 252. A character without segments, such as \"x\",
        // adds nothing.
        EXPECT_EQ(mesh.triangleCount(), PerBox * (1 + c.segments)) << c.text;
    }
}

// ---- InstructionController ----

struct InstructionTest : test::TrainingFixture {
    InstructionController* instructions = nullptr;
    std::vector<std::shared_ptr<AudioClip>> clips;

    // The clips are named after their index, so lastClip can tell which one played.
    InstructionTest() {
        for (int i = 0; i < 3; ++i) {
            clips.push_back(std::make_shared<AudioClip>());
            clips.back()->name = std::to_string(i);
            clips.back()->samples.assign(100, 0.1f);
        }
    }
    // Without keys the controller gets the recorded clips; with keys it gets no clips, so its
    // lines have to come from speech or subtitles. Each call points instructions at the new
    // controller, while the earlier one stays in the world.
    void makeController(std::vector<std::string> keys = {}) {
        GameObject* holder = world.createObject("Instructions", nullptr, false);
        instructions = holder->addComponent<InstructionController>();
        instructions->source = holder->addComponent<AudioSource>();
        instructions->instructionKeys = std::move(keys);
        // Tests the member because keys has been moved from by now.
        if (instructions->instructionKeys.empty()) instructions->instructionclip = clips;
        holder->setActive(true);
        step();
    }
    int plays() const { return instructions->source->playCount(); }
    std::string lastClip() const {
        const auto& clip = instructions->source->lastPlayedClip();
        return clip ? clip->name : "";
    }
};

TEST_F(InstructionTest, ThreeClipsPlayInTurnFromSixSecondsEveryTwelveAndClipZeroTwiceAfterAWrap) {
    makeController();
    seconds(5.9f);
    EXPECT_EQ(plays(), 0);
    std::vector<std::string> order;
    for (int turn = 0; turn < 9; ++turn) {
        // The first play falls between 5.9 and 6.1 s; each later wait is one full interval, so the
        // ninth play is checked at about 102.1 s.
        seconds(turn == 0 ? 0.2f : 12.0f);
        ASSERT_EQ(plays(), turn + 1) << turn;
        order.push_back(lastClip());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "2", "0", "0", "1", "2", "0", "0"}));
}

TEST_F(InstructionTest, NothingPlaysAndTheVoiceIsSilentWhilePausedWonLostOrThePartnerIsDead) {
    makeController();
    for (bool* flag : {&GlobalConstant::isPause, &GlobalConstant::isSuccess,
                       &GlobalConstant::isGameOver, &GlobalConstant::isPartnerDie}) {
        *flag = true;
        // Called directly instead of waiting for the timer. A blocked call must also leave
        // playclip at 0, or a pause would skip an instruction.
        instructions->PlayInstruction();
        step();
        EXPECT_EQ(plays(), 0);
        EXPECT_EQ(instructions->playclip, 0);
        EXPECT_FLOAT_EQ(instructions->source->volume, 0.0f);
        *flag = false;
        step();
        EXPECT_FLOAT_EQ(instructions->source->volume, 0.7f);
    }
    // With all four flags cleared the same call does play, so it was the flags that held it back
    // above.
    instructions->PlayInstruction();
    EXPECT_EQ(plays(), 1);
}

// A synthesizer without any voice, as on a machine that lacks the language's data.
struct Voiceless : SpeechSynthesizer {
    std::optional<SpokenPcm> speak(std::string_view, std::string_view) override {
        return std::nullopt;
    }
};

TEST_F(InstructionTest, ALanguageWithoutAVoiceIsToldOnceAndShowsTheLinesAsSubtitles) {
    // Installed before any controller exists, so both controllers meet the voiceless synthesizer
    // from the start.
    world.services.install<SpeechSynthesizer, Voiceless>();
    CapturingSink log;
    GameObject* panel = world.createObject("Subtitles", nullptr, false);
    Text* line = world.createObject("Subtitle", &panel->transform())->addComponent<Text>();
    makeController({"instruction.one", "instruction.two"});
    instructions->subtitle = line;
    instructions->subtitlePanel = panel;
    makeController({"instruction.one"}); // a second list in the same world says nothing more
    instructions->subtitle = line;
    instructions->subtitlePanel = panel;
    instructions->PlayInstruction();
    EXPECT_EQ(plays(), 0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(line->text, "instruction.one") << "no table loaded: the key is the text";
    int told = 0;
    for (const auto& [level, text] : log.lines) {
        EXPECT_NE(level, LogLevel::Error) << text;
        if (text.find("no voice for English") != std::string::npos) ++told;
    }
    EXPECT_EQ(told, 1);
    // Long enough for the subtitle to hide, yet short of the 6 s at which the first timed
    // instruction would show the panel again.
    seconds(4.1f);
    EXPECT_FALSE(panel->activeSelf());
}

// ---- WarnigController ----

TEST_F(GamePlayTest, TheKillPanelFlashesOncePerNewKillAndNeverForNoneAndLowHealthIsWarned) {
    GameObject* warning = world.createObject("wariningPannel", nullptr, false);
    GameObject* flash = world.createObject("killPannel", nullptr, false);
    Text* count = world.createObject("killCountText")->addComponent<Text>();
    auto* warnings = world.createObject("Warnings")->addComponent<WarnigController>();
    warnings->wariningPannel = warning;
    warnings->killPannel = flash;
    warnings->killCountText = count;
    warnings->fpsPlayer = vitals;
    game->HealthKit = 0; // the hit points stay as set
    // Keeps the two kills below from finishing the level and bringing up the win flow.
    GlobalConstant::totalAnimalsToKill = 9;
    int flashes = 0;
    // Counts only changes from hidden to shown, so a panel that stays up for many frames is one
    // flash.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            const bool before = flash->activeSelf();
            step();
            if (!before && flash->activeSelf()) ++flashes;
        }
    };
    run(30);
    EXPECT_EQ(flashes, 0) << "no flash for 0 kills";
    // The repeated 1 is no new kill, so three runs give two flashes. 120 frames let the panel hide
    // before the next kill; otherwise the second flash would not show as a change.
    for (int kills : {1, 1, 2}) {
        GlobalConstant::animalsKilled = kills;
        run(120);
    }
    EXPECT_EQ(flashes, 2);
    EXPECT_EQ(count->text, "2");
    EXPECT_EQ(warnings->tempCount, 2);
    EXPECT_FALSE(flash->activeSelf()) << "the panel hides itself";

    // 100 is the highest value that warns, and 150 after 20 shows that the warning goes away again
    // on recovery.
    for (const auto& [hitPoints, warned] : {std::pair{101.0f, false}, std::pair{100.0f, true},
                                            std::pair{20.0f, true}, std::pair{150.0f, false}}) {
        vitals->hitPoints = hitPoints;
        step();
        EXPECT_EQ(warning->activeSelf(), warned) << hitPoints;
    }
}

} // namespace
