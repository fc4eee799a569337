#include <gtest/gtest.h>

#include "RunGame.h"
#include "ScenarioSteps.h"

using namespace rl::test;
using nlohmann::json;

namespace {

struct StoreScenarioTest : ::testing::Test {
    ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    GameRun runScenario(const json& steps) {
        return runGame("--scenario " + folder.write("scenario.json", steps.dump()));
    }
};

// The menu as a player goes through it: from the main menu's play button to the store, coins in
// hand, the shotgun bought in the store and
// chosen, level 1 picked in chapter 1, and the mission starts with the shotgun in the hands.
TEST_F(StoreScenarioTest, AWeaponBoughtInTheStoreIsInHandWhenTheChosenLevelStarts) {
    constexpr int Coins = 200000;
    json steps = json::array({
        {{"dataDir", folder.dataDir()}},
        {{"seed", 3}},
        {{"scene", "FPS_Menu"}},
        {{"click", "btnBackMenu"}}, // the first launch opens on the settings
        {{"click", "btnPlay"}},
        {{"expect", {{"ui.weaponMenu.active", true}, {"prefs.PurchasedItem", {0, 1}}}}},
    });
    steps = concat(steps, buyWithGivenCoins(Coins, 2));
    steps.push_back(
        {{"print", {"prefs.coins", "Store.price", "prefs.PurchasedItem", "prefs.currentGun"}}});
    steps = concat(steps, chooseLevelOne());
    steps = concat(steps, json::array({
                              {{"wait", 1}},
                              {{"expect",
                                {{"PlayerWeapons.currentWeapon", 3},
                                 {"WeaponBehavior.bulletsPerClip", 6},
                                 {"WeaponBehavior.projectileCount", 8},
                                 {"prefs.SelectedGun", 2}}}},
                          }));
    const GameRun run = runScenario(steps);
    ASSERT_EQ(run.exitCode, 0) << run.report();
    ASSERT_EQ(run.lines.size(), 4u) << run.report();
    const json& bought = run.lines[1]["print"];
    EXPECT_EQ(bought["prefs.coins"].get<int>(), Coins - bought["Store.price"][2].get<int>());
    EXPECT_EQ(bought["prefs.PurchasedItem"], json::array({0, 1, 2}));
    EXPECT_EQ(bought["prefs.currentGun"], 3) << "store item 2 is weapon 3";
    EXPECT_EQ(run.lines[2]["ok"], true) << run.report();
    EXPECT_EQ(run.lines[3]["ok"], true) << run.report();
}

} // namespace
