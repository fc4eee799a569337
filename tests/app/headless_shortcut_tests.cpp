// Headless, frames skip work that only a picture needs; --no-headless-shortcuts keeps it. Every
// kind of headless run must print the same bytes either way: the demo, the bot on each level,
// and scenarios where the player shoots and where the soldiers shoot back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "LevelNumbers.h"
#include "RunGame.h"
#include "ScenarioSteps.h"

using namespace rl::test;
using nlohmann::json;

namespace {

const std::filesystem::path ContentDir = RIDGELINE_CONTENT_DIR;

std::vector<int> levelNumbers() {
    return rl::test::levelNumbers(ContentDir);
}

// Level 1 with the pistol, printing what the mission and the soldiers do after every shot until
// two are down, then every second for twenty seconds while the rest hunt or flee.
json shootThenWatch() {
    const json report = {"GlobalConstant.animalsKilled", "prefs.coins", "npc.hunting",
                         "npc.fleeing", "PlayerVitals.hitPoints"};
    const json shot = json::array({{{"aimAt", "nextTarget/head"}},
                                   {{"input", {{"fire", true}}}},
                                   {{"frames", 2}},
                                   {{"input", {{"fire", false}}}},
                                   {{"wait", 0.6}},
                                   {{"print", report}}});
    json steps = json::array(
        {{{"seed", 5}},
         {{"set", {{"GlobalConstant.selectedlevel", 0}}}},
         {{"scene", "GamePlay"}},
         {{"wait", 3}},
         {{"click", "btnStartMission"}},
         {{"wait", 2.5}},
         {{"repeat",
           {{"until", {{"GlobalConstant.animalsKilled", 2}}}, {"max", 40}, {"steps", shot}}}}});
    for (int second = 0; second < 20; ++second) {
        steps.push_back({{"wait", 1}});
        steps.push_back({{"print", report}});
    }
    return steps;
}

// The same run twice, each in a fresh data folder: with the shortcuts and without.
void expectSameOutputBothWays(const std::string& name, const std::string& arguments,
                              const std::string& scenario = "") {
    SCOPED_TRACE(name);
    std::array<GameRun, 2> runs;
    for (int without = 0; without < 2; ++without) {
        const ScratchFolder folder(name + (without ? "-without" : "-with"));
        std::string line = arguments + " --data-dir " + folder.dataDir();
        if (!scenario.empty()) line += " --scenario " + folder.write("scenario.json", scenario);
        if (without) line += " --no-headless-shortcuts";
        runs[without] = runGame(line);
    }
    ASSERT_FALSE(runs[0].timedOut) << runs[0].report();
    ASSERT_FALSE(runs[1].timedOut) << runs[1].report();
    EXPECT_EQ(runs[0].exitCode, 0) << runs[0].report();
    EXPECT_EQ(runs[1].exitCode, 0) << runs[1].report();
    EXPECT_EQ(runs[0].output, runs[1].output) << "with:\n"
                                              << runs[0].report() << "\nwithout:\n"
                                              << runs[1].report();
}

TEST(HeadlessShortcuts, TheDemoAndAScenarioPrintTheSameWithAndWithout) {
    expectSameOutputBothWays("demo", "--headless --demo");
    expectSameOutputBothWays("shoot-then-watch", "", shootThenWatch().dump());
}

// One case a level, so the levels run side by side.
struct HeadlessShortcutsOnLevel : ::testing::TestWithParam<int> {};

TEST_P(HeadlessShortcutsOnLevel, TheBotPlaysItTheSameWithAndWithout) {
    const std::string level = std::to_string(GetParam());
    expectSameOutputBothWays("bot-level-" + level, "--bot --level " + level);
}

INSTANTIATE_TEST_SUITE_P(Levels, HeadlessShortcutsOnLevel, ::testing::ValuesIn(levelNumbers()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
