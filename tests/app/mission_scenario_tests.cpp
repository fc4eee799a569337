#include <gtest/gtest.h>

#include <filesystem>

#include "RunGame.h"

using namespace rl::test;
using nlohmann::json;

namespace {

struct MissionScenarioTest : ::testing::Test {
    ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    GameRun runScenario(const json& steps, const std::string& extra = "") {
        return runGame("--scenario " + folder.write("scenario.json", steps.dump()) + " " + extra);
    }
};

// Each level: the briefing holds the timer, the start button starts play, the timer runs down
// and the level fails when it runs out.
TEST_F(MissionScenarioTest, EveryLevelBriefsStartsAndFailsWhenTheTimeRunsOut) {
    const int killTotals[] = {3, 4, 5};
    const char* terrains[] = {"DESERT", "GREEN", "SNOW"};
    for (int level = 0; level < 3; ++level) {
        const GameRun run = runScenario(json::array({
            {{"dataDir", folder.dataDir()}},
            {{"set", {{"GlobalConstant.selectedlevel", level}}}},
            {{"scene", "GamePlay"}},
            {{"wait", 5}},
            {{"expect", {{"GlobalConstant.isObjectivePannel", true}, {"scene.active", terrains[level]},
                         {"ui.ObjectivePanel.active", true}, {"ui.gamePlayHud.active", false}}}},
            {{"print", {"LevelController.remainingTimeForLevel", "LevelController.maxTimeForLevel"}}},
            {{"click", "btnStartMission"}},
            {{"wait", 2}},
            {{"expect", {{"GlobalConstant.isObjectivePannel", false}, {"ui.gamePlayHud.active", true},
                         {"GlobalConstant.totalAnimalsToKill", killTotals[level]}}}},
            {{"print", {"LevelController.remainingTimeForLevel", "ui.timerImage.value"}}},
            {{"set", {{"LevelController.remainingTimeForLevel", 1.0}}}},
            {{"wait", 1.5}},
            {{"expect", {{"GameStateHandler.levelFailedCalledFlag", true}, {"time.scale", 0.3}}}},
            {{"wait", 12}},
            {{"expect", {{"ui.gameOverPanel.active", true}, {"time.scale", 0}}}},
        }));
        ASSERT_EQ(run.exitCode, 0) << terrains[level] << "\n" << run.output;
        const json& briefing = run.lines[1]["print"];
        EXPECT_GT(briefing["LevelController.remainingTimeForLevel"].get<double>(),
                  briefing["LevelController.maxTimeForLevel"].get<double>() - 2.05)
            << "refilled every 2 s during the briefing";
        const json& playing = run.lines[3]["print"];
        EXPECT_LT(playing["LevelController.remainingTimeForLevel"].get<double>(),
                  briefing["LevelController.maxTimeForLevel"].get<double>() - 1.9)
            << "the timer runs once the mission starts";
    }
}

// The player aims at each counted target's head and fires until the level is won.
TEST_F(MissionScenarioTest, LevelOneIsWonByShootingAndUnlocksLevelTwo) {
    const json shoot = json::array({{{"aimAt", "nextTarget/head"}}, {{"input", {{"fire", true}}}}, {{"frames", 2}},
                                    {{"input", {{"fire", false}}}}, {{"wait", 0.6}}});
    const GameRun run = runScenario(json::array({
        {{"dataDir", folder.dataDir()}}, {{"seed", 3}},
        {{"set", {{"GlobalConstant.selectedlevel", 0}, {"prefs.currentGun", 2}}}}, // the hunting rifle
        {{"scene", "GamePlay"}}, {{"wait", 3}}, {{"click", "btnStartMission"}}, {{"wait", 2.5}},
        {{"repeat", {{"until", {{"GameStateHandler.levelWinCalledFlag", true}}}, {"max", 60}, {"steps", shoot}}}},
        {{"wait", 11}},
        {{"expect", {{"GlobalConstant.animalsKilled", 3}, {"prefs.UnlockLevel", 2}, {"ui.gameWinPanel.active", true}}}},
    }));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.lines.back()["ok"], true);
}

TEST_F(MissionScenarioTest, ACorruptLevelFileStopsTheRunWithItsClearError) {
    const std::filesystem::path content = folder.path / "content";
    std::filesystem::create_directories(content / "levels");
    std::ofstream(content / "levels" / "level1.json") << "{\"environmentType\": \"DESERT\",\n \"remainingTimeForLevel\": [}";
    const GameRun run = runScenario(json::array({{{"dataDir", folder.dataDir()}}, {{"scene", "GamePlay"}},
                                                 {{"print", "scene.active"}}}),
                                    "--content-dir " + content.string());
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines.size(), 1u) << run.output;
    EXPECT_EQ(run.lines[0]["step"], 2);
    const std::string error = run.lines[0]["error"];
    EXPECT_NE(error.find((content / "levels" / "level1.json").string() + ": parse error at line 2, column"), std::string::npos)
        << error;
}

} // namespace
