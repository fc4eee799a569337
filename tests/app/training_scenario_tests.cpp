#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "RunGame.h"

using json = nlohmann::json;
using namespace rl::test;

namespace {

json until(const json& condition, int maxFrames) {
    return {{"repeat", {{"until", condition}, {"max", maxFrames}, {"steps", {{{"frames", 1}}}}}}};
}

// A new player, through the buttons: from the main menu to the training ground, the bomb armed
// at its point, the three guards down, the win panel's coins, and the next button to the store.
TEST(TrainingScenarioTest, ANewPlayerPlaysTheTrainingGroundFromTheMenuToTheStore) {
    ScratchFolder folder{"TrainingGround"};
    const json shoot = json::array({{{"aimAt", "nextTarget/head"}},
                                    {{"input", {{"fire", true}}}},
                                    {{"frames", 2}},
                                    {{"input", {{"fire", false}}}},
                                    {{"wait", 0.6}}});
    const json steps = json::array({
        {{"dataDir", folder.dataDir()}},
        {{"seed", 3}},
        {{"scene", "FPS_Menu"}},
        {{"frames", 30}},
        {{"click", "btnBackMenu"}}, // a new player's menu opens on the settings
        {{"click", "btnTraining"}},
        {{"frames", 10}},
        {{"expect",
          {{"GlobalConstant.totalAnimalsToKill", 3},
           {"GlobalConstant.targetc4exploded", 1},
           {"ui.ObjectivePanel.active", true}}}},
        {{"click", "btnStartMission"}},
        {{"wait", 2}},
        {{"expect", {{"ui.healthkitCountText.text", "2"}, {"ui.targetKillText.text", "3"}}}},
        // Forward to the bomb point a few steps ahead.
        {{"input", {{"move", {0.3, 1}}}}},
        until({{"ui.c4ReadyBtn.active", true}}, 400),
        {{"input", {{"move", {0, 0}}}}},
        {{"click", "c4ReadyBtn"}},
        {{"expect", {{"ui.playerJoystickHolder.active", false}, {"ui.btnFire.active", false}}}},
        {{"click", "c4ActivationBtn"}},
        {{"wait", 3}},
        {{"expect",
          {{"GlobalConstant.isC4buttonPress", true},
           {"ui.timerPanel.active", true},
           {"ui.playerJoystickHolder.active", true},
           {"ui.btnFire.active", true}}}},
        {{"wait", 1.6}},
        {{"expect", {{"ui.BombScreen.active", true}}}},
        {{"print", {"TypeWriter.story"}}},
        // The bomb first: the last guard's shot is then the winning one.
        until({{"GlobalConstant.totalc4exploded", 1}}, 1200),
        {{"expect", {{"GamePlay.isRunSuccess", false}, {"ui.BombScreen.active", false}}}},
        {{"repeat",
          {{"until", {{"GlobalConstant.animalsKilled", 3}}}, {"max", 30}, {"steps", shoot}}}},
        {{"frames", 1}},
        {{"expect",
          {{"ui.killCountText.text", "3"},
           {"WarnigController.tempCount", 3},
           {"GamePlay.isRunSuccess", true},
           {"ui.gameWinPanel.active", false}}}},
        // Three seconds of game time: the final shot's slow motion stretches them.
        until({{"ui.gameWinPanel.active", true}}, 1200),
        {{"expect",
          {{"time.scale", 1}, {"GlobalConstant.rewardCount", 1800}, {"prefs.UnlockLevel", 2}}}},
        until({{"ui.btnNext.active", true}}, 900),
        {{"expect", {{"prefs.coins", 1800}}}},
        {{"click", "btnNext"}},
        {{"frames", 5}},
        {{"expect",
          {{"scene.active", "FPS_Menu"},
           {"MainMenu_FPS.firstMenu", false},
           {"GlobalConstant.comeFromGamePlay", false}}}},
    });
    const GameRun run = runGame("--scenario " + folder.write("scenario.json", steps.dump()));
    ASSERT_EQ(run.exitCode, 0) << run.report();
    EXPECT_EQ(run.errors.find("No GameController"), std::string::npos) << run.report();

    // The code on the bomb's screen is one of the ten.
    std::string code;
    for (const json& line : run.lines)
        if (line.contains("print")) code = line["print"]["TypeWriter.story"];
    EXPECT_EQ(code.size(), 9u);

    // Heard: each instruction of the training ground was spoken once into the data folder.
    size_t clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.dataDir() + "/speech"))
        clips += entry.path().extension() == ".wav";
    EXPECT_EQ(clips, 8u);
}

} // namespace
