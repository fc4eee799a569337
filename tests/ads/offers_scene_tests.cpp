// The video offers and the interstitials on the scenes the game builds: reached the way a
// player reaches them, on the stand-in networks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsCaller.h"
#include "ads/AdsIds.h"
#include "ads/standins/AdStandIn.h"
#include "ads/standins/PlacementAdService.h"
#include "content/Game.h"
#include "content/scenes/VideoOffersScreen.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Widgets.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"
#include "tests/menus/MenuFixture.h"

using namespace rl;

namespace {

// A run of the game with its shipped ad configuration, on settings kept across runs; the menu
// opens on its main buttons.
struct OffersScene : test::MenuFixture {
    // Leaves first-time play behind, so the default scene comes up as it does for a returning
    // player.
    void launch(const std::string& scene = "FPS_Menu") { launchAfterFirstTime(scene); }
    void beforeTheSceneLoads() override { configureServices(); }
    GameObject& object(const std::string& name) const {
        GameObject* found = world->find(name, true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // The stand-ins' loads done, as a few seconds on the menu would have them.
    void adsLoaded() {
        AdStandIn::completePendingLoads();
        frames(1);
    }
    // The ASSERT lines leave this helper but not the test that called it, so a failed show is
    // followed by the caller's own expectations failing too.
    void watchToTheEnd(const std::string& button) {
        adsLoaded();
        // Scripted before the click because the next show takes the outcome. The ad then ends by
        // itself when its countdown runs out, so no close button is pressed.
        AdStandIn::setNextOutcome(AdStandIn::Outcome::Finished);
        click(button);
        ASSERT_TRUE(AdStandIn::isShowing()) << button;
        // The division is cut down to whole frames; the two extra frames cover the lost fraction
        // and let the result reach the screen.
        frames(static_cast<int>(AdStandIn::tuning().countdownSeconds / Frame) + 2);
        ASSERT_FALSE(AdStandIn::isShowing());
    }
    // Ends the ad without waiting for its countdown, then gives the scene one frame to react.
    void closeAd() {
        AdStandIn::endShow(AdStandIn::Outcome::Finished);
        frames(1);
    }
    std::string text(const std::string& name) const {
        return object(name).getComponent<Text>()->text;
    }
    // Running totals rather than flags: a second interstitial in the same run reads 2, so tests
    // compare against the number reached so far.
    int unitShown() const { return AdsCaller::shown().unitInterstitial; }
    int placementShown() const { return AdsCaller::shown().placement; }
};

// Offers are numbered from 0 in the list and the text names but from 1 in the buttons and saved
// keys, so watc2 goes with offers[1], watchvideoCount1 and WatchVideo2.
TEST_F(OffersScene, FreeCoinsOpensTheOffersAndFinishedVideosCountAndPay) {
    const std::vector<VideoOffer> offers = shippedVideoOffers();
    ASSERT_EQ(offers.size(), 4u);
    // With a target of one, the first video would pay and set the count back to 0, and the count
    // of 1 expected below could not be seen.
    ASSERT_GT(offers[1].videos, 1) << "the second offer takes more than one video";
    launch();
    click("btnFreeCoins");
    EXPECT_TRUE(shown("watchVideoPannel"));
    EXPECT_FLOAT_EQ(world->clock.timeScale, 0.0f) << "the menu stops behind the offers";
    EXPECT_EQ(text("TotalWatchVideoText1"), std::to_string(offers[1].videos));
    // The two labels are joined before comparing, so an offer of 500 coins has to read Gold500
    // across them.
    EXPECT_EQ(text("rewardGold0") + text("rewardText0"), "Gold" + std::to_string(offers[0].coins));
    EXPECT_EQ(text("money"), "0");

    // The offer with several videos goes first: its count moves to 1 while the balance is still 0,
    // which separates counting from paying.
    watchToTheEnd("watc2");
    EXPECT_EQ(text("watchvideoCount1"), "1");
    EXPECT_EQ(GameData::readInt(GameData::WatchVideo2), 1);
    EXPECT_EQ(GameData::readInt(GameData::Coins), 0);

    watchToTheEnd("watc1");
    EXPECT_EQ(text("watchvideoCount0"), "0") << "a one-video offer pays at once";
    EXPECT_EQ(GameData::readInt(GameData::Coins), offers[0].coins);
    EXPECT_EQ(text("money"), std::to_string(offers[0].coins));

    click("btnCancel");
    EXPECT_FLOAT_EQ(world->clock.timeScale, 1.0f);
    EXPECT_TRUE(shown("firstMenu"));
    EXPECT_TRUE(shown("mainMenuEnv"));
    // A second launch on the same settings; the count has to come from what the first run saved.
    launch();
    click("btnFreeCoins");
    EXPECT_EQ(text("watchvideoCount1"), "1") << "the count survives a restart";
}

// Cancel has two ways back. Here the offers were opened from the store's error panel, so the store
// must return and the main menu must stay hidden.
TEST_F(OffersScene, FromTheStoresNotEnoughCoinsPanelCancelReturnsToTheStore) {
    launch();
    click("btnPlay");
    click("btnGun2");
    // A new player has no coins, so buying the second gun fails and brings up the error panel that
    // carries the watch-video button.
    click("btnBuy");
    ASSERT_TRUE(shown("errorPannel"));
    click("btnErrorWatchVideo");
    EXPECT_TRUE(shown("watchVideoPannel"));
    EXPECT_FALSE(shown("gunStor"));
    click("btnCancel");
    EXPECT_FALSE(shown("watchVideoPannel"));
    EXPECT_TRUE(shown("gunStor"));
    EXPECT_FALSE(shown("firstMenu"));
    EXPECT_FLOAT_EQ(world->clock.timeScale, 1.0f);
}

TEST_F(OffersScene, OfflineTheOffersShowTheNoConnectionPanel) {
    launch();
    // The network goes away only after the menu is up, so the offers still open and the refusal
    // comes from the watch button.
    AppInfo::setNetworkReachable(false);
    click("btnFreeCoins");
    click("watc3");
    EXPECT_TRUE(shown("erroPanel"));
    EXPECT_FALSE(AdStandIn::isShowing());
    click("btnErrorOk");
    EXPECT_FALSE(shown("erroPanel"));
    // OK closes the error panel alone; the player stays on the offers and can try again.
    EXPECT_TRUE(shown("watchVideoPannel"));
}

// The same scene load is made before and after a visit to the level selection. The first shows no
// ad although one is loaded, the second does, so the visit makes the difference.
TEST_F(OffersScene, TheMainMenuShowsAnInterstitialOnlyAfterTheLevelSelection) {
    launch();
    adsLoaded();
    world->loadScene("FPS_Menu"); // a second showing of the main menu, its ad loaded
    frames(2);
    EXPECT_EQ(unitShown(), 0);

    click("btnPlay");
    click("btnSelect");
    ASSERT_TRUE(shown("levelSelection"));
    EXPECT_EQ(AdsIds::shared().adsCount, 1);
    // The level selection shows an interstitial of its own, which is why the later return to the
    // menu brings the total to 2.
    EXPECT_EQ(unitShown(), 1);
    closeAd();

    // A shown ad is used up, so the next one must be loaded before the menu can show it.
    adsLoaded();
    world->loadScene("FPS_Menu"); // as back from a mission
    frames(2);
    EXPECT_TRUE(shown("firstMenu"));
    EXPECT_EQ(unitShown(), 2);
    EXPECT_TRUE(AdStandIn::isShowing());
}

// The pause panel goes to the placement service and the two end panels to the unit network; the
// separate counters show which one was asked.
TEST_F(OffersScene, ThePauseAndEndPanelsOfTheMissionAskForInterstitials) {
    launch("GamePlay");
    adsLoaded();
    PlacementAdService::StandIn::setReady(true);
    object("pausePanel").setActive(true);
    frames(1);
    EXPECT_EQ(placementShown(), 1);
    // Unit ads are loaded at this point too, so 0 means that the pause panel did not choose them.
    EXPECT_EQ(unitShown(), 0);
    closeAd();
    object("pausePanel").setActive(false);

    adsLoaded();
    for (const char* panel : {"gameOverPanel", "gameWinPanel"}) {
        // Taken anew for each panel, so each must add exactly one show whatever the panels before
        // it added.
        const int before = unitShown();
        object(panel).setActive(true);
        frames(1);
        EXPECT_EQ(unitShown(), before + 1) << panel;
        closeAd();
        // The panel is switched off again before the next one comes up, and the load that follows
        // replaces the ad just used.
        object(panel).setActive(false);
        adsLoaded();
    }
}

TEST_F(OffersScene, TheAdTestScreenFlipsItsPanelsAndStartsTheMission) {
    launch("AdsTest");
    adsLoaded();
    EXPECT_TRUE(shown("adsTestMainMenu"));
    // The test screen opens on its main panel without an ad, though one is loaded; the ads come
    // with the flips between the panels.
    EXPECT_EQ(unitShown(), 0);
    click("btnSelection");
    EXPECT_TRUE(shown("adsTestSelection"));
    EXPECT_FALSE(shown("adsTestMainMenu"));
    EXPECT_EQ(AdsIds::shared().adsCount, 1);
    EXPECT_EQ(unitShown(), 1);
    closeAd();
    adsLoaded();
    click("btnMainMenu");
    EXPECT_TRUE(shown("adsTestMainMenu"));
    EXPECT_EQ(unitShown(), 2);
    closeAd();
    click("btnGamePlay");
    // The scene change needs a frame before the mission can be looked up as loaded.
    frames(1);
    const Scene* mission = world->sceneByName("GamePlay");
    ASSERT_NE(mission, nullptr);
    EXPECT_TRUE(mission->isLoaded());
    EXPECT_EQ(world->sceneByName("AdsTest"), nullptr) << "the test screen made way";
}

} // namespace
