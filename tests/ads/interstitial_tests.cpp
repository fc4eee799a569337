// Interstitials at the places the game shows them, and the priority sequence, on the stand-in
// networks: which network each place asks, and what a shown ad leaves behind.
#include <gtest/gtest.h>

#include <array>

#include "AdsFixture.h"
#include "ads/AdsCaller.h"

using namespace rl;
using namespace rl::test;

namespace {

using Location = AdsCaller::AdLocation;

// Each test begins with the ads started and loaded. Panels are created hidden, and activating one
// is what makes its caller ask for an ad. The counts in AdsCaller::shown() are shared by all
// callers, so tests that loop over cases set them back each time.
struct Interstitials : AdsFixture {
    Interstitials() { startAdsLoaded(); }

    // A hidden panel carrying a caller of `location`.
    AdsCaller& panel(Location location) {
        GameObject* object =
            world.createObject(AdsCaller::LocationNames[int(location)], nullptr, false);
        return *object->addComponent<AdsCaller>(location);
    }
    // The frame after the activation gives the caller time to act before the counts are read.
    void show(AdsCaller& caller) {
        caller.gameObject().setActive(true);
        step();
    }
    void hide(AdsCaller& caller) { caller.gameObject().setActive(false); }
    // Ends the show directly, with no wait for the countdown and no click.
    void closeAd() {
        AdStandIn::endShow(AdStandIn::Outcome::Finished);
        step();
    }

    // Both steps are needed. Asking an unloaded ad whether it is ready replaces it with a new
    // request, and the fill rate of 0 keeps that one from loading as well.
    void unitReady(bool ready) {
        UnitAdSdk::StandIn::setFillRate(UnitAdSdk::Format::Interstitial, ready ? 1.0f : 0.0f);
        AdNetworkClient::Interstitial()->setLoadedNow(ready);
    }
    void placementReady(bool ready) { PlacementAdService::StandIn::setReady(ready); }
    void priorities(std::array<int, 5> values) {
        AdsIds::Shared& s = AdsIds::shared();
        s.AdPriority0 = values[0];
        s.AdPriority1 = values[1];
        s.AdPriority2 = values[2];
        s.AdPriority3 = values[3];
        s.AdPriority4 = values[4];
    }

    int unitShown() const { return AdsCaller::shown().unitInterstitial; }
    int placementShown() const { return AdsCaller::shown().placement; }
};

TEST_F(Interstitials, TheMainMenuWaitsForALevelSelectionVisitThenAsksTheUnitNetwork) {
    AdsCaller& menu = panel(Location::MainMenu);
    AdsCaller& selection = panel(Location::Selection);
    // The menu stays silent until the level selection has been visited, even though an
    // interstitial is loaded.
    show(menu);
    EXPECT_EQ(unitShown(), 0) << "the first main menu of the run";
    EXPECT_FALSE(AdStandIn::isShowing());

    hide(menu);
    show(selection);
    EXPECT_EQ(AdsIds::shared().adsCount, 1);
    EXPECT_EQ(unitShown(), 1) << "the selection asks too";
    closeAd();
    // Showing the first ad started the request for the next one; completing it gives the menu
    // something to show.
    AdStandIn::completePendingLoads();

    hide(selection);
    // Both networks are ready now, so the counts below tell which one the menu chose.
    placementReady(true);
    show(menu);
    EXPECT_EQ(unitShown(), 2);
    EXPECT_EQ(placementShown(), 0) << "the main menu never uses the placement service";
    EXPECT_TRUE(AdStandIn::isShowing());
}

TEST_F(Interstitials, OfflineNoPlaceAsksAndTheSelectionIsNotCounted) {
    AppInfo::setNetworkReachable(false);
    for (const Location location :
         {Location::Selection, Location::MainMenu, Location::Pause, Location::GameEnd})
        show(panel(location));
    EXPECT_EQ(AdsIds::shared().adsCount, 0);
    EXPECT_EQ(unitShown() + placementShown(), 0);
}

TEST_F(Interstitials, ThePausePanelUsesOnlyThePlacementService) {
    AdsCaller& pause = panel(Location::Pause);
    unitReady(true);
    placementReady(false);
    const UnitAdSdk::InterstitialAd* loaded = AdNetworkClient::Interstitial();
    show(pause);
    EXPECT_EQ(unitShown() + placementShown(), 0);
    EXPECT_EQ(AdNetworkClient::Interstitial(), loaded) << "not even asked whether it is ready";

    // A caller asks again each time its panel is activated, so the same panel is hidden and shown
    // once more.
    hide(pause);
    placementReady(true);
    show(pause);
    EXPECT_EQ(placementShown(), 1);
    EXPECT_EQ(unitShown(), 0);
}

TEST_F(Interstitials, TheEndPanelPrefersTheUnitNetworkAndFallsBackToThePlacementService) {
    struct Case {
        bool unit, placement;
        int unitShown, placementShown;
    };
    // The first case has both networks ready and counts only the unit network, which shows the
    // preference; the second leaves only the fallback, and the third shows nothing.
    for (const Case& c :
         {Case{true, true, 1, 0}, Case{false, true, 0, 1}, Case{false, false, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " placement " << c.placement);
        AdsCaller::shown() = {};
        unitReady(c.unit);
        placementReady(c.placement);
        AdsCaller& end = panel(Location::GameEnd);
        show(end);
        EXPECT_EQ(unitShown(), c.unitShown);
        EXPECT_EQ(placementShown(), c.placementShown);
        closeAd();
        hide(end);
    }
}

// The panel goes on under the ad as it was (its own pause, or its running time), and is what
// the player returns to.
TEST_F(Interstitials, ClosingTheAdReturnsToThePanelAsItWas) {
    struct Case {
        Location location;
        float panelTimeScale;
        bool unit;
    };
    for (const Case& c : {Case{Location::Pause, 0.0f, false}, Case{Location::GameEnd, 1.0f, true},
                          Case{Location::GameEnd, 1.0f, false}}) {
        SCOPED_TRACE(testing::Message()
                     << AdsCaller::LocationNames[int(c.location)] << " unit " << c.unit);
        unitReady(c.unit);
        placementReady(true);
        // Set before the panel is shown, so the ad starts over a paused game in the first case and
        // a running one in the others.
        world.clock.timeScale = c.panelTimeScale;
        AdsCaller& caller = panel(c.location);
        show(caller);
        ASSERT_TRUE(AdStandIn::isShowing());
        EXPECT_FLOAT_EQ(world.clock.timeScale, c.panelTimeScale) << "the ad holds nothing";
        waitOutCountdown();
        ASSERT_TRUE(pressClose());
        step();
        EXPECT_FALSE(AdStandIn::isShowing());
        EXPECT_FLOAT_EQ(world.clock.timeScale, c.panelTimeScale);
        EXPECT_TRUE(caller.gameObject().activeInHierarchy());
        // Interstitials from these panels must leave the SDK's own pause setting switched on once
        // they are closed.
        EXPECT_TRUE(UnitAdSdk::pausesAppWhileFullScreen()) << "rewarded videos still hold it";
        hide(caller);
    }
}

// Choices 0, 1 and 3 ask the unit network and 2 the placement service. If the asked network is not
// ready, count moves on to the next position, and a success sets it back to 0. With only placement
// ready, 0, 1, 2, 3, 4 fails twice and succeeds at position 2. Choices 4 and 7 end the sequence on
// the spot: 7, 2, 2, 2, 2 shows nothing although placement is ready.
TEST_F(Interstitials, ThePrioritySequenceTriesEachPositionAndRestartsOnlyAfterASuccess) {
    struct Case {
        const char* name;
        std::array<int, 5> priorities;
        bool unit, placement;
        int countAfter, unitShown, placementShown;
    };
    const Case cases[] = {
        {"all 4: nothing", {4, 4, 4, 4, 4}, true, true, 0, 0, 0},
        {"nothing ready: a full pass", {0, 1, 2, 3, 4}, false, false, 4, 0, 0},
        {"the unit network first", {0, 1, 2, 3, 4}, true, true, 0, 1, 0},
        {"placement at position 2", {0, 1, 2, 3, 4}, false, true, 0, 0, 1},
        {"placement first", {2, 0, 0, 0, 0}, true, true, 0, 0, 1},
        {"an unknown choice stops", {7, 2, 2, 2, 2}, true, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsCaller::shown() = {};
        priorities(c.priorities);
        unitReady(c.unit);
        placementReady(c.placement);
        // A new caller per case starts with a count of 0. AdSequence() is called directly and
        // ignores the location, so even this pause panel can show a unit interstitial.
        AdsCaller& caller = panel(Location::Pause);
        caller.AdSequence();
        EXPECT_EQ(caller.count, c.countAfter);
        EXPECT_EQ(unitShown(), c.unitShown);
        EXPECT_EQ(placementShown(), c.placementShown);
        closeAd();
    }
}

TEST_F(Interstitials, AfterAnEmptyPassOnlyTheLastPositionIsTried) {
    // The last position is given choice 2, so that it can succeed once the placement service is
    // ready.
    priorities({0, 1, 2, 3, 2});
    unitReady(false);
    placementReady(false);
    AdsCaller& caller = panel(Location::Pause);
    // Nothing is ready: positions 0 to 3 each move the count on, and it stays at 4 because
    // position 4 fails too.
    caller.AdSequence();
    ASSERT_EQ(caller.count, 4);

    unitReady(true); // positions 0, 1 and 3 would show it
    // Starts at position 4 again, where the placement service is still not ready, so the loaded
    // unit interstitial is not reached.
    caller.AdSequence();
    EXPECT_EQ(unitShown(), 0);
    EXPECT_EQ(caller.count, 4);
    placementReady(true);
    caller.AdSequence();
    EXPECT_EQ(placementShown(), 1);
    EXPECT_EQ(caller.count, 0) << "the next pass starts from the first position";
}

} // namespace
