// Headless, frames skip work that only a picture needs; --no-headless-shortcuts keeps it. Every
// kind of headless run must print the same bytes either way: the demo, the bot on each level,
// and scenarios where the player shoots and where the soldiers shoot back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <string>
#include <vector>

#include "RunGame.h"
#include "ScenarioSteps.h"

using namespace rl::test;
using nlohmann::json;

namespace {

const std::filesystem::path ContentDir = RIDGELINE_CONTENT_DIR;

std::vector<int> levelNumbers() {
    std::vector<int> numbers;
    static const std::regex pattern(R"(level([1-9][0-9]*)\.json)");
    for (const auto& entry : std::filesystem::directory_iterator(ContentDir / "levels")) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, match, pattern)) numbers.push_back(std::stoi(match[1]));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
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

TEST(HeadlessShortcuts, TheBotPlaysEveryLevelTheSameWithAndWithout) {
    for (const int level : levelNumbers())
        expectSameOutputBothWays("bot-level-" + std::to_string(level),
                                 "--bot --level " + std::to_string(level));
}

} // namespace
