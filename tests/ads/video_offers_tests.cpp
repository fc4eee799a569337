// The rewarded-video offers screen on the stand-in networks: the counts, the payouts, the
// no-connection panel and the ways back.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/WatchVideoStore.h"
#include "state/GameData.h"

using namespace rl;
using namespace rl::test;

namespace {

// Holds the offers screen with the panels around it, built by hand instead of loaded from the menu
// scene. The screen is opened by each test, so saved counts and coins can be written first.
struct VideoOffers : AdsFixture {
    WatchVideoStore* store = nullptr;
    GameObject* menuPanel = nullptr;
    GameObject* gunStore = nullptr;

    VideoOffers() {
        // Connects the reward codes to the offers screen; without this service a watched video
        // would count nowhere.
        world.services.install<VideoOfferCounter, VideoOffersOnScreen>();
        startAdsLoaded();
    }

    // The screen as the menu has it, opened from the main menu; offer 1 wants 3 videos for 500.
    void openScreen() {
        // Created inactive so that the component's texts, panels and targets are all in place
        // before it starts; it is switched on at the end.
        GameObject* main = world.createObject("MainMenu", nullptr, false);
        store = main->addComponent<WatchVideoStore>();
        // Targets and rewards go by position: offer 1 wants 3 videos for 500 coins, offer 2 wants
        // 1 for 100. The values are the tests' own, so changes to the shipped offers do not break
        // them.
        store->numberOfvideo = {3, 1, 5, 10};
        store->reward = {500, 100, 4000, 10000};
        for (int i = 0; i < WatchVideoStore::Offers; ++i) {
            store->watchvideoCount[i] = text("watchvideoCount" + std::to_string(i));
            store->TotalWatchVideoText[i] = text("TotalWatchVideoText" + std::to_string(i));
            store->rewardText[i] = text("rewardText" + std::to_string(i));
        }
        store->money = text("money");
        store->videoStore = panel("videoStore", false);
        store->erroPanel = panel("erroPanel", false);
        store->mainMenuEnv = panel("mainMenuEnv", false);
        menuPanel = panel("firstMenu", true);
        gunStore = panel("gunStor", false);
        store->mainPannel = menuPanel;
        store->gunStore = gunStore;
        main->setActive(true);
        // Goes through the same click handler as the menu's button, which pauses the game and
        // swaps the menu for the offers.
        store->BtnClick("BtnWatchVideoPannel");
    }

    // Offer 1's button and a video the player watches to the end (or ends as `outcome`).
    void watchOffer1(AdStandIn::Outcome outcome = AdStandIn::Outcome::Finished) {
        // Each show spends a video, so repeated calls need a new one loaded; the outcome is
        // scripted before the click because the show takes it when it starts.
        AdStandIn::completePendingLoads();
        AdStandIn::setNextOutcome(outcome);
        store->BtnClick("watc1");
        waitOutCountdown();
        step();
    }
    // Unit videos come first while one is loaded, so the refill is stopped and the present one
    // dropped to force the fallback.
    void withOnlyThePlacementNetwork() {
        UnitAdSdk::StandIn::setFillRate(UnitAdSdk::Format::Rewarded, 0.0f);
        AdNetworkClient::Rewarded()->setLoadedNow(false);
    }

    // Counts from 0, while the saved keys and the buttons count from 1: shownCount(0) belongs to
    // WatchVideo1 and watc1.
    std::string shownCount(int i) const { return store->watchvideoCount[i]->text; }
    int coins() const { return GameData::readInt(GameData::Coins); }
    bool shown(GameObject* object) const { return object->activeInHierarchy(); }

private:
    Ref<Text> text(const std::string& name) {
        return world.createObject(name)->addComponent<Text>();
    }
    GameObject* panel(const std::string& name, bool active) {
        return world.createObject(name, nullptr, active);
    }
};

TEST_F(VideoOffers, AtCreationTheScreenShowsTheSavedCountsTargetsRewardsAndBalance) {
    GameData::writeInt(GameData::WatchVideo3, 4);
    GameData::writeInt(GameData::Coins, 1234);
    // Set as if left over from an earlier visit to the store; creating the screen has to clear it,
    // or Cancel would lead to the wrong place.
    GlobalConstant::isGunStor = true;
    openScreen();
    EXPECT_EQ(shownCount(2), "4");
    EXPECT_EQ(store->TotalWatchVideoText[3]->text, "10");
    EXPECT_EQ(store->rewardText[0]->text, "500");
    EXPECT_EQ(store->money->text, "1234");
    EXPECT_FALSE(GlobalConstant::isGunStor);
}

// With a target of 3 the count goes 1, 2, 0 and the coins 40, 40, 540: the third video pays the
// 500 and starts the offer over.
TEST_F(VideoOffers, ThreeFinishedVideosPayTheOfferOnceAndStartItAgain) {
    GameData::writeInt(GameData::Coins, 40);
    openScreen();
    watchOffer1();
    EXPECT_EQ(shownCount(0), "1");
    EXPECT_EQ(coins(), 40);
    watchOffer1();
    EXPECT_EQ(shownCount(0), "2");
    EXPECT_EQ(coins(), 40);
    watchOffer1();
    EXPECT_EQ(shownCount(0), "0");
    EXPECT_EQ(coins(), 540);
    EXPECT_EQ(store->money->text, "540");
    EXPECT_EQ(GameData::readInt(GameData::WatchVideo1), 0);
    EXPECT_EQ(GameData::readInt(GameData::WatchVideo2), 0) << "only that offer counted";
}

TEST_F(VideoOffers, ASkippedOrFailedVideoCountsNothingOnEitherNetwork) {
    for (const bool unitNetwork : {true, false}) {
        for (const auto outcome : {AdStandIn::Outcome::Skipped, AdStandIn::Outcome::Failed}) {
            SCOPED_TRACE(std::string(unitNetwork ? "unit " : "placement ") +
                         AdStandIn::outcomeName(outcome));
            // One screen serves all four cases, as the fixture lives for the whole test.
            if (!store) openScreen();
            // The unit cases run first because the fill rate is not restored afterwards.
            if (!unitNetwork) withOnlyThePlacementNetwork();
            // One short of the target of 3, so a video counted by mistake would pay 500 coins and
            // reset the count, which both checks below would notice.
            GameData::writeInt(GameData::WatchVideo1, 2);
            watchOffer1(outcome);
            EXPECT_FALSE(AdStandIn::isShowing());
            EXPECT_EQ(GameData::readInt(GameData::WatchVideo1), 2);
            EXPECT_EQ(coins(), 0);
        }
    }
}

// 5 + 1 = 6 is past the target of 3, so the payout must test for reaching the target and not for
// matching it, or the offer could never pay again. It pays once and the surplus is dropped.
TEST_F(VideoOffers, ACountSavedAboveItsTargetPaysOnTheNextVideo) {
    GameData::writeInt(GameData::WatchVideo1, 5); // target 3: lowered since, or an older build
    openScreen();
    watchOffer1();
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(shownCount(0), "0");
    EXPECT_EQ(GameData::readInt(GameData::WatchVideo1), 0);
}

TEST_F(VideoOffers, OfflineTheWatchButtonsShowTheNoConnectionPanelAndPlayNothing) {
    openScreen();
    AppInfo::setNetworkReachable(false);
    // A code that belongs to none of the four offers; finding it unchanged shows that an offline
    // click stops before it stores its own.
    GlobalConstant::watchVideo = 6;
    for (const char* button : {"watc1", "watc2", "watc3", "watc4"}) {
        store->BtnClick(button);
        EXPECT_TRUE(shown(store->erroPanel.get())) << button;
        EXPECT_FALSE(AdStandIn::isShowing()) << button;
        EXPECT_EQ(GlobalConstant::watchVideo, 6) << button;
        store->BtnClick("btnErrorOk");
        EXPECT_FALSE(shown(store->erroPanel.get())) << button;
    }
    AppInfo::setNetworkReachable(true);
}

// The reward is later chosen by the stored code alone, so it must already be right while the video
// is still on the screen.
TEST_F(VideoOffers, EachWatchButtonStoresItsOffersCodeBeforeTheVideo) {
    openScreen();
    for (int offer = 1; offer <= WatchVideoStore::Offers; ++offer) {
        AdStandIn::completePendingLoads();
        store->BtnClick("watc" + std::to_string(offer));
        EXPECT_EQ(GlobalConstant::watchVideo, offer);
        EXPECT_TRUE(AdStandIn::isShowing()) << offer;
        // Skipped so that no offer counts or pays; the step clears the overlay, since a show over
        // another ad would fail.
        AdStandIn::endShow(AdStandIn::Outcome::Skipped);
        step();
    }
}

TEST_F(VideoOffers, CancelGoesBackTheWayTheScreenWasOpened) {
    struct Case {
        const char* openedFrom;
        bool fromStore;
    };
    for (const Case& c : {Case{"the main menu", false}, Case{"the store", true}}) {
        SCOPED_TRACE(c.openedFrom);
        // Opened anew for each case, because Cancel and the store flag change the state that the
        // next case starts from.
        openScreen();
        EXPECT_FLOAT_EQ(world.clock.timeScale, 0.0f);
        EXPECT_TRUE(GlobalConstant::isPause);
        EXPECT_TRUE(shown(store->videoStore.get()));
        EXPECT_FALSE(shown(menuPanel));
        if (c.fromStore) {
            // As the store's watch-video button leaves it: time runs, the flag marks the way.
            GlobalConstant::isGunStor = true;
            world.clock.timeScale = 1.0f;
            GlobalConstant::isPause = false;
        }
        store->BtnClick("btnCancel");
        EXPECT_FALSE(shown(store->videoStore.get()));
        EXPECT_EQ(shown(gunStore), c.fromStore);
        // Exactly one of the store and the menu comes back, and the menu's scenery goes with the
        // menu.
        EXPECT_EQ(shown(menuPanel), !c.fromStore);
        EXPECT_EQ(shown(store->mainMenuEnv.get()), !c.fromStore);
        EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
        EXPECT_FALSE(GlobalConstant::isPause);
        // Removes the old screen before the next case builds another with the same names. The step
        // lets the removal finish, and the cleared pointer keeps later code off the destroyed
        // component.
        destroy(&store->gameObject());
        step();
        store = nullptr;
    }
}

} // namespace
