// The way into the game as a player goes it: the splash, the menu on a fresh data folder, the
// settings, and quitting from the menu, run by the executable end to end.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RunGame.h"
#include "ScenarioSteps.h"
#include "Screenshot.h"

using namespace rl::test;
using nlohmann::json;

namespace {

// The tests here write scenario steps as JSON, run the executable on them and judge the run by its
// exit code, its printed JSON lines, its error text or its screenshots. The scratch folder is
// named after the running test and serves as the game's data folder as well, so what one run saves
// is there for a second run in the same test. An expect step prints one line carrying "ok", which
// is why the tests check how many lines came back as well as what they say.
struct MenuScenarioTest : ::testing::Test {
    ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};

    // Each call writes the same scenario.json, so a run must have ended before the next call
    // replaces its steps.
    std::string scenario(const json& steps) { return folder.write("scenario.json", steps.dump()); }
    json dataDirStep() const { return {{"dataDir", folder.dataDir()}}; }
    static json untilMenu() { return untilScene("FPS_Menu"); }
};

TEST_F(MenuScenarioTest, FromTheSplashToTheSettingsAndBackThenYesQuitsWithExitCodeZero) {
    // The slider acts on audio.masterVolume within a frame, but prefs.SoundVolume is still 1 at
    // that point; the expect after btnBackMenu finds 0.4 stored, so leaving the settings is what
    // saves it.
    const GameRun run = runGame(
        "--scenario " +
        scenario(concat(
            splashToFirstLaunchSettings(folder.dataDir()),
            json::array({
                {{"click", "btnBackMenu"}},
                {{"click", "btnSetting"}},
                {{"set", {{"ui.soundSlider.value", 0.4}}}},
                {{"frames", 1}},
                {{"expect", {{"audio.masterVolume", 0.4}, {"prefs.SoundVolume", 1}}}},
                {{"click", "btnLanguage5"}},
                {{"expect", {{"lang.current", "French"}, {"ui.settingsTitle.text", "PARAMÈTRES"}}}},
                {{"click", "btnBackMenu"}},
                {{"expect",
                  {{"MainMenu_FPS.firstMenu", true},
                   {"prefs.SoundVolume", 0.4},
                   {"quality.level", 2}}}},
                {{"click", "btnQuit"}},
                {{"click", "btnYes"}},
                {{"print", "scene.active"}},
            }))));
    ASSERT_EQ(run.exitCode, 0) << run.report();
    for (const json& line : run.lines) {
        // A line without an "ok" key counts as passed, so only an explicit false fails here.
        EXPECT_EQ(line.value("ok", true), true) << line.dump();
        EXPECT_FALSE(line.contains("print")) << "the steps after the quit do not run";
    }
    // Three expects are written above and the other two lines come from the shared splash steps. A
    // smaller count would mean that a check never ran.
    EXPECT_EQ(run.lines.size(), 5u) << run.report();
    // A scenario that simply runs out of steps exits with 0 too, so this message is what shows
    // that btnYes ended the run.
    EXPECT_NE(run.errors.find("The game quit at step"), std::string::npos);
}

// The first run only opens the menu and picks a language. The second sets nothing itself, so the
// Japanese label and the closed settings panel can come only from what the first run left in the
// data folder.
TEST_F(MenuScenarioTest, TheSecondLaunchOpensOnTheMainMenuInTheSavedLanguage) {
    const std::string first = scenario(
        json::array({dataDirStep(), {{"scene", "FPS_Menu"}}, {{"click", "btnLanguage2"}}}));
    ASSERT_EQ(runGame("--scenario " + first).exitCode, 0);
    const GameRun second = runGame("--scenario " + scenario(json::array({
                                                       dataDirStep(),
                                                       {{"scene", "Splash"}},
                                                       untilMenu(),
                                                       {{"expect",
                                                         {{"MainMenu_FPS.firstMenu", true},
                                                          {"MainMenu_FPS.settingPannel", false},
                                                          {"lang.current", "Japanese"},
                                                          {"ui.btnPlayLabel.text", "プレイ"}}}},
                                                   })));
    ASSERT_EQ(second.exitCode, 0) << second.report();
    // Asserted before lines[0] is read, and proof that the single expect was reached.
    ASSERT_EQ(second.lines.size(), 1u) << second.report();
    EXPECT_EQ(second.lines[0]["ok"], true) << second.report();
}

TEST_F(MenuScenarioTest, AnUnknownStartSceneIsRefused) {
    const GameRun run = runGame("--headless --scene Nowhere --data-dir " + folder.dataDir());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("--scene: no scene named Nowhere"), std::string::npos)
        << run.report();
}

// ---- in the window ----

bool gold(const unsigned char* p) {
    // Strong red, middling green and little blue: 220, 180, 60 passes, while white fails on both
    // green and blue.
    return p[0] > 200 && p[1] > 150 && p[1] < 230 && p[2] < 120;
}
// Needs blue above 200 where gold needs it below 120, so no pixel counts as both.
bool light(const unsigned char* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

TEST_F(MenuScenarioTest, TheMenuAndTheJapaneseSettingsDrawInTheWindow) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display (the test command runs these under Xvfb)";
    const std::string menu = (folder.path / "menu.png").string();
    const std::string settings = (folder.path / "settings.png").string();
    // The first-launch preference is set before the menu loads, so the fresh folder opens on the
    // main menu for the first picture. The frames before each screenshot let the change be drawn.
    const GameRun run =
        runGame("--window --scenario " + scenario(json::array({
                                             dataDirStep(),
                                             {{"set", {{"prefs.GetPlayFirstTime", 1}}}},
                                             {{"scene", "FPS_Menu"}},
                                             {{"frames", 3}},
                                             {{"screenshot", menu}},
                                             {{"click", "btnSetting"}},
                                             {{"click", "btnLanguage2"}},
                                             {{"frames", 2}},
                                             {{"screenshot", settings}},
                                         })));
    ASSERT_EQ(run.exitCode, 0) << run.report();
    const Screenshot main(menu), japanese(settings);
    // The pixel positions below are fixed for a picture 1280 wide; at another width they would
    // land on other parts of the menu.
    ASSERT_EQ(main.width, 1280);
    ASSERT_EQ(japanese.width, 1280);
    // The main menu: the light buttons down the left over the backdrop, the sky beyond them.
    EXPECT_GT(main.count(80, 290, 400, 320, light), 5000) << "the second button";
    // Blue must exceed red by more than 40, which grey or white never does. The strip holds 680 x
    // 40 = 27200 pixels, so a little over a third of them must be sky.
    EXPECT_GT(main.count(600, 0, 1280, 40, [](const unsigned char* p) { return p[2] > p[0] + 40; }),
              10000)
        << "blue sky at the top right";
    // The settings title, 設定 in gold, comes from the fallback font: no glyphs, no gold.
    EXPECT_GT(japanese.count(560, 110, 720, 170, gold), 150);
    // The chosen language's button (日本語, the third of the first row) carries the chosen look.
    const unsigned char* chosen = japanese.at(830, 372);
    // Same height as the chosen sample and 300 pixels to its left, so the two differ by button and
    // not by row.
    const unsigned char* plain = japanese.at(530, 372);
    EXPECT_GT(std::abs(chosen[1] - plain[1]), 40);
}

} // namespace
