// The campaign as the executable plays it: every level file passes the level check and is won
// by the bot with the weapon it is meant for; and the check finds what a player could not do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LevelNumbers.h"
#include "RunGame.h"

using namespace rl::test;
using nlohmann::json;

namespace {

// Checks and plays the campaign through the executable, for the levels found in the content
// folder. Each level number becomes a test of its own, which runs the level check, then the bot,
// and holds the bot's result against the limits in the level's JSON file. Another test checks the
// levels together in a single run. The last two build a content folder holding levels of their own
// beside links to the real content, to show that the check reports broken levels and passes a
// sound one.
const std::filesystem::path ContentDir = RIDGELINE_CONTENT_DIR;

// The call is qualified because this function hides the shared one of the same name; a plain call
// would find only this version, which takes no argument.
std::vector<int> levelNumbers() {
    return rl::test::levelNumbers(ContentDir);
}

// A missing or malformed file makes json::parse throw, which GoogleTest reports as a failure of
// the test.
json levelFile(int number) {
    std::ifstream in(ContentDir / "levels" / ("level" + std::to_string(number) + ".json"));
    return json::parse(in);
}

// The level number is part of the scratch folder's name, so two levels do not use the same data
// folder.
struct CampaignLevel : ::testing::TestWithParam<int> {
    ScratchFolder folder{"campaign-" + std::to_string(GetParam())};
    std::string level() const { return std::to_string(GetParam()); }
};

TEST_P(CampaignLevel, PassesTheLevelCheckAndTheBotWinsItWithItsWeaponInTime) {
    const json file = levelFile(GetParam());
    const GameRun check =
        runGame("--check-levels --level " + level() + " --data-dir " + folder.dataDir());
    // A level that fails its check ends the test here, before the bot is tried on it.
    ASSERT_EQ(check.exitCode, 0) << check.report();
    EXPECT_EQ(check.output, "level " + level() + ": ok\n");

    const GameRun bot =
        runGame("--headless --bot --level " + level() + " --data-dir " + folder.dataDir());
    // The bot reports its game as one JSON line. This comes before the exit code is looked at
    // because lines[0] below needs that line to exist.
    ASSERT_EQ(bot.lines.size(), 1u) << bot.report();
    const json& result = bot.lines[0];
    EXPECT_EQ(bot.exitCode, 0) << bot.report();
    EXPECT_EQ(result["result"], "won") << result.dump();
    // The weapon, time limit and kill count are read without a default, so a level file must hold
    // all three.
    EXPECT_EQ(result["weapon"], file["weapon"]);
    EXPECT_LE(result["timeUsed"].get<double>(), file["remainingTimeForLevel"].get<double>());
    EXPECT_GE(result["kills"], file["animalsTokill"]);
    // Head and heart shot goals may be left out of a level file; they then count as 0 and any
    // result meets them.
    EXPECT_GE(result["headShots"], file.value("animalsToKillWithHeadShoot", 0));
    EXPECT_GE(result["heartShots"], file.value("animalsToKillWithHeartShoot", 0));
    if (file["animalsTokill"] == 0) {
        EXPECT_EQ(result["bombs"], 1) << "a level with no kills to make is won by its bomb";
    }
    // A win must come from something the bot did: at least one shot or one bomb.
    EXPECT_GT(result["shotsFired"].get<int>() + result["bombs"].get<int>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignLevel, ::testing::ValuesIn(levelNumbers()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Names the test by its level, such as Level3, rather than by its
                             // place in the list, so a filter still picks the same level after
                             // others are added.
                             return "Level" + std::to_string(info.param);
                         });

// All levels in one run, one after another in the same game, as ./run-tests and a level
// designer run it: each is checked on its own ground, not the last one's.
TEST(CampaignCheck, EveryLevelPassesInOneRun) {
    ScratchFolder folder{"campaign-check"};
    const GameRun run = runGame("--check-levels --data-dir " + folder.dataDir());
    EXPECT_EQ(run.exitCode, 0) << run.report();
    std::string expected;
    for (int number : levelNumbers())
        expected += "level " + std::to_string(number) + ": ok\n";
    // An exact match, so the levels must also be reported in the order levelNumbers() gives them.
    EXPECT_EQ(run.output, expected);
}

// A content folder whose levels are the test's own; everything else is the game's.
struct BrokenLevels : ::testing::Test {
    ScratchFolder folder{"broken-levels"};
    std::filesystem::path content = folder.path / "content";
    // The levels folder is a real, empty one and the other entries are links, so files a test
    // writes into it never touch the game's own levels.
    BrokenLevels() {
        std::filesystem::create_directories(content / "levels");
        for (const auto& entry : std::filesystem::directory_iterator(ContentDir))
            if (entry.path().filename() != "levels")
                std::filesystem::create_symlink(entry.path(), content / entry.path().filename());
    }
    void level(int number, const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // and completes it before the game reads it.
        std::ofstream(content / "levels" / ("level" + std::to_string(number) + ".json")) << text;
    }
};

TEST_F(BrokenLevels, TheCheckReportsWhatAPlayerCouldNotDoAndExitsNonZero) {
    // On the first desert, whose compound has a house at (27.5, -46.6).
    level(1, R"({
      "weapon": "Hunting rifle", "environmentType": "DESERT", "remainingTimeForLevel": 20,
      "playerPosition": {"position": [0, 0]},
      "animalsTokill": 3, "animalsToKillWithHeadShoot": 2, "animalsToKillWithHeartShoot": 2,
      "objectiveCameraPositionToStart": {"position": [0, 0], "aboveGround": 9},
      "objectiveCamerasTargetTransform": {"position": [27, -46]},
      "targetPositionToMove": {"position": [5, 5]},
      "pickups": [{"kind": "health", "place": {"position": [4, 30, 4]}}],
      "characters": [
        {"kind": "soldier", "place": {"position": [27.5, -46.6]}, "isThisAnimalToKill": true, "fleeTo": {"position": [0, -60]}},
        {"kind": "soldier", "place": {"position": [40, 20]}, "isThisAnimalToKill": true, "fleeTo": {"position": [60, 20]}}
      ]
    })");
    // Has no kills to make, so it depends on its bomb, which lies where the player cannot walk;
    // its weapon is not one the store sells.
    level(2, R"({
      "weapon": "Ray gun", "environmentType": "DESERT", "remainingTimeForLevel": 200,
      "playerPosition": {"position": [0, 0]}, "animalsTokill": 0,
      "timeBombs": [{"place": {"position": [-8, 96]}}],
      "objectiveCameraPositionToStart": {"position": [0, 0], "aboveGround": 9},
      "objectiveCamerasTargetTransform": {"position": [10, 10]},
      "targetPositionToMove": {"position": [5, 5]}
    })");
    // Cut off after the last colon, so it fails in the JSON parser and not in the level check.
    level(3, R"({"environmentType": "SNOW", "remainingTimeForLevel": })");

    const GameRun run = runGame("--check-levels --content-dir " + content.string() +
                                " --data-dir " + folder.dataDir());
    EXPECT_EQ(run.exitCode, 1) << run.report();
    const std::vector<std::string> expected = {
        "level 1: needs 4 head and heart shots but holds only 2 counted targets",
        "level 1: needs 4 head and heart shots among only 3 kills: the last kill always fails "
        "the level",
        "level 1: needs 3 kills but holds only 2 targets whose deaths count",
        "level 1: character 0 at (28, -47) is under the ground (inside Building)",
        "level 1: counted target character 0 at (28, -47) is off the nav mesh",
        "level 1: pickup 0 at (4, 4) is 30 m in the air",
        "level 1: its time limit of 20 s is shorter than the",
        "level 2: its weapon \"Ray gun\" is not in the store",
        "level 2: bomb point 0 at (-8, 96) cannot be reached from the start",
        "level 3: ",
    };
    // Looks for parts of the output, not the whole, so some entries stop before details that may
    // vary, such as the time the first level really needs.
    for (const std::string& line : expected)
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    EXPECT_EQ(run.output.find("level 2: ok"), std::string::npos);
    EXPECT_NE(run.output.find("level3.json: parse error"), std::string::npos) << run.output;
}

TEST_F(BrokenLevels, ACleanLevelIsReportedOkAndTheCheckExitsZero) {
    std::ifstream shipped(ContentDir / "levels" / "level1.json");
    // Goes through the same linked folder as the broken levels, which shows that their complaints
    // come from the levels and not from the way the folder is built.
    level(1, std::string(std::istreambuf_iterator<char>(shipped), {}));
    const GameRun run = runGame("--check-levels --content-dir " + content.string() +
                                " --data-dir " + folder.dataDir());
    EXPECT_EQ(run.exitCode, 0) << run.report();
    EXPECT_EQ(run.output, "level 1: ok\n");
}

} // namespace
