// The game as a player sees it: screenshots of the window under Xvfb. Skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION // once for the suite, before Screenshot.h includes stb
#include "RunGame.h"
#include "Screenshot.h"

using namespace rl::test;
using nlohmann::json;

namespace {

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

struct WindowGameTest : ::testing::Test {
    ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display (the test command runs these under Xvfb)";
    }
    // Screenshots of the briefing after 2 s and of the mission's first second.
    GameRun playLevelOne(int quality) {
        const json steps = json::array({
            {{"dataDir", folder.dataDir()}},
            {{"scene", "GamePlay"}},
            {{"wait", 2}},
            {{"screenshot", (folder.path / "briefing.png").string()}},
            {{"click", "btnStartMission"}},
            {{"wait", 1}},
            {{"screenshot", (folder.path / "play.png").string()}},
        });
        return runGame("--window --quality " + std::to_string(quality) + " --scenario " +
                       folder.write("shots.json", steps.dump()));
    }
};

TEST_F(WindowGameTest, TheBriefingAndTheFirstSecondOfPlayLookLikeTheGame) {
    const GameRun run = playLevelOne(2);
    ASSERT_EQ(run.exitCode, 0) << run.report();
    for (const char* name : {"briefing.png", "play.png"}) {
        const Screenshot shot((folder.path / name).string());
        ASSERT_TRUE(shot.loaded()) << name;
        ASSERT_EQ(shot.width, 1280);
        EXPECT_FALSE(shot.uniform()) << name;
        // Sky across the top, terrain across the bottom.
        EXPECT_GT(distance(shot.mean(0, 0, 1280, 40), shot.mean(0, 600, 1280, 720)), 60.0) << name;
    }
    // The kill counter, white text in the top-left panel, shows once play starts.
    const Screenshot play((folder.path / "play.png").string());
    EXPECT_GT(play.countNearWhite(100, 24, 250, 80), 30);
    const Screenshot briefing((folder.path / "briefing.png").string());
    EXPECT_EQ(briefing.countNearWhite(100, 24, 250, 80), 0)
        << "the HUD is hidden during the briefing";
}

TEST_F(WindowGameTest, TheLowestQualityRendersToo) {
    const GameRun run = playLevelOne(0);
    ASSERT_EQ(run.exitCode, 0) << run.report();
    const Screenshot play((folder.path / "play.png").string());
    ASSERT_TRUE(play.loaded());
    EXPECT_FALSE(play.uniform());
    EXPECT_GT(distance(play.mean(0, 0, 1280, 40), play.mean(0, 600, 1280, 720)), 60.0);
}

// Thermal vision on level 1, then the final shot: the bullet in flight under the action camera
// (the HUD gone) and the camera over the falling target.
TEST_F(WindowGameTest, ThermalVisionAndTheFinalShotLookLikeThemselves) {
    const auto shot = [&](const char* name) {
        return json{{"screenshot", (folder.path / name).string()}};
    };
    const json steps = json::array({
        {{"dataDir", folder.dataDir()}},
        {{"seed", 3}},
        {{"set", {{"GlobalConstant.selectedlevel", 0}, {"prefs.currentGun", 2}}}},
        {{"scene", "GamePlay"}},
        {{"wait", 3}},
        {{"click", "btnStartMission"}},
        {{"wait", 2.5}},
        {{"click", "btnThermal"}},
        {{"wait", 1}},
        shot("thermal.png"),
        {{"click", "btnThermal"}},
        {{"set", {{"GlobalConstant.animalsKilled", 2}}}}, // the next kill is the last
        {{"aimAt", "nextTarget/head"}},
        {{"input", {{"fire", true}}}},
        {{"frames", 2}},
        {{"input", {{"fire", false}}}},
        // Level 1's start is about 31 m from its soldiers: the bullet shows (it stays hidden for
        // its first 0.2 game seconds) from about 1.23 s and strikes at about 1.32 s.
        {{"wait", 1.27}},
        shot("flight.png"),
        {{"repeat",
          {{"until", {{"GameStateHandler.levelWinCalledFlag", true}}},
           {"max", 400},
           {"steps", json::array({{{"frames", 1}}})}}}},
        {{"wait", 0.8}},
        shot("target.png"),
    });
    const GameRun run = runGame("--window --scenario " + folder.write("shots.json", steps.dump()));
    ASSERT_EQ(run.exitCode, 0) << run.report();
    const Screenshot thermal((folder.path / "thermal.png").string());
    const Screenshot flight((folder.path / "flight.png").string());
    const Screenshot target((folder.path / "target.png").string());
    ASSERT_TRUE(thermal.loaded() && flight.loaded() && target.loaded());

    const auto view = thermal.mean(40, 140, 1240, 640);
    EXPECT_GT(view[2], view[0] + 40) << "a cold, blue scene";
    const auto warm = [](const unsigned char* p) { return p[0] > 200 && p[2] < 120 && p[1] > 60; };
    EXPECT_GT(thermal.count(40, 140, 1240, 640, warm), 40) << "warm bodies glow in it";

    EXPECT_EQ(flight.countNearWhite(100, 24, 250, 80), 0) << "the HUD makes way for the camera";
    const auto copper = [](const unsigned char* p) {
        return p[0] > 150 && p[0] > p[1] + 50 && p[1] > p[2] + 10;
    };
    EXPECT_GT(flight.count(560, 300, 720, 420, copper), 40) << "the bullet, in the middle";

    const auto blood = [](const unsigned char* p) { return p[0] > 90 && p[1] < 40 && p[2] < 40; };
    EXPECT_GT(target.count(440, 160, 840, 560, blood), 20) << "blood over the falling target";
}

} // namespace
