// The whole way round, as a new player goes it, in one run of the executable on a fresh data
// folder: the splash, the settings of the first launch, the main menu, the store (a weapon bought
// with coins the scenario gives), the level selection, level 1 won with the weapon bought, and
// the main menu again, where the store and the level selection remember the way.
#include <gtest/gtest.h>

#include "RunGame.h"
#include "ScenarioSteps.h"

using namespace rl::test;
using nlohmann::json;

namespace {

// One long scenario is joined from shared step lists and steps written here, run once, and then
// judged by the lines it printed. Each stage depends on the state the one before it left: the
// purchase empties the purse and equips the rifle, the rifle wins level 1, and the win unlocks
// level 2 for the last visit to the menu. The stages therefore can't be reordered, and an added
// expect or print shifts the line positions read at the end.
constexpr int MarksmanRifle = 6; // store index; weapon 7
constexpr int MarksmanPrice = 33000;

TEST(MenuWalkScenario, FromTheSplashThroughTheStoreAndAWonLevelBackToTheMenu) {
    const ScratchFolder folder("menu-walk");
    json steps = splashToFirstLaunchSettings(folder.dataDir());
    steps = concat(steps, json::array({
                              {{"seed", 3}},
                              {{"click", "btnBackMenu"}},
                              {{"expect",
                                {{"MainMenu_FPS.firstMenu", true},
                                 {"MainMenu_FPS.settingPannel", false},
                                 {"MainMenu_FPS.mainMenuEnv", true}}}},
                              {{"click", "btnPlay"}},
                              {{"expect",
                                {{"ui.weaponMenu.active", true},
                                 {"MainMenu_FPS.firstMenu", false},
                                 {"prefs.PurchasedItem", {0, 1}}}}},
                          }));
    // The scenario gives exactly the price, so the purse is at 0 after the purchase and coins seen
    // later were earned in the mission.
    steps = concat(steps, buyWithGivenCoins(MarksmanPrice, MarksmanRifle));
    // Two numberings meet here: PurchasedItem lists store indices, so the rifle is 6, while
    // currentGun holds the weapon number, 7.
    steps.push_back({{"expect",
                      {{"prefs.coins", 0},
                       {"prefs.PurchasedItem", {0, 1, MarksmanRifle}},
                       {"prefs.currentGun", MarksmanRifle + 1},
                       {"ui.btnSelect.active", true},
                       {"ui.errorPannel.active", false}}}});
    steps = concat(steps, chooseLevelOne());
    // The objective panel is checked before btnStartMission is clicked. The print waits for
    // winButtons, so it reads the purse and the unlocked level once the win has been shown, and
    // before the main menu loads.
    steps = concat(
        steps,
        json::array({
            {{"wait", 3}},
            {{"expect",
              {{"ui.ObjectivePanel.active", true},
               {"PlayerWeapons.currentWeapon", MarksmanRifle + 1},
               {"prefs.SelectedGun", MarksmanRifle},
               {"ui.objectiveText.text", "Take down 3 insurgents, at least 1 with a head shot"}}}},
            {{"click", "btnStartMission"}},
            {{"wait", 2.5}},
            shootUntilWon(),
            untilActive("winButtons"),
            {{"print",
              {"prefs.coins", "prefs.UnlockLevel", "GlobalConstant.animalsKilled",
               "PlayerWeapons.currentWeapon"}}},
            {{"click", "btnMainMenu"}},
            untilScene("FPS_Menu"),
            {{"frames", 2}},
            {{"expect",
              {{"MainMenu_FPS.firstMenu", true},
               {"MainMenu_FPS.settingPannel", false},
               {"MainMenu_FPS.weaponPannel", false},
               {"GlobalConstant.comeFromGamePlay", false},
               {"time.scale", 1}}}},
            {{"click", "btnPlay"}},
            {{"expect",
              {{"ui.weaponMenu.active", true},
               {"Store.index", MarksmanRifle},
               {"ui.btnSelect.active", true}}}},
            {{"click", "btnSelect"}},
            {{"click", "chapterList0"}},
            {{"expect",
              {{"ui.levelSelection.active", true},
               {"LevelSelectionController.unlocklevel", 2},
               {"ui.seletecLevelText.text", "Level 2"}}}},
        }));
    const GameRun run = runGame("--scenario " + folder.write("walk.json", steps.dump()));
    ASSERT_EQ(run.exitCode, 0) << run.report();
    for (const json& line : run.lines)
        EXPECT_EQ(line.value("ok", true), true) << line.dump();
    // Four expects above and three lines from the shared steps come before the print, which puts
    // it at index 7; three more expects follow, 7 + 1 + 3 = 11. Asserting the count first keeps
    // that index in range.
    ASSERT_EQ(run.lines.size(), 11u) << run.report();
    const json& won = run.lines[7]["print"];
    // Three kills at 360 or more each, so at least 1080 coins; a lower bound leaves room for kills
    // that pay more.
    EXPECT_GE(won["prefs.coins"].get<int>(), 3 * 360) << "the kills paid from an empty purse";
    EXPECT_EQ(won["prefs.UnlockLevel"], 2);
    EXPECT_EQ(won["GlobalConstant.animalsKilled"], 3);
    EXPECT_EQ(won["PlayerWeapons.currentWeapon"], MarksmanRifle + 1) << "won with the bought rifle";
}

} // namespace
