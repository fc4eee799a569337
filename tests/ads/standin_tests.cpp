/*
 * Checks the simulated ad networks that the other ad tests rely on. The first group shows ads
 * straight through AdStandIn::present and follows one from opening to its outcome, by the close
 * button, a script, a lost connection or an owner that has gone. The second group covers loading:
 * delays on real time, fill rates, and how the placement service reloads and retries. Both depend
 * on stepping the world, since countdowns and load delays run in its frames, while
 * completePendingLoads skips the waiting.
 */
#include <gtest/gtest.h>

#include <optional>

#include "AdsFixture.h"
#include "engine/ui/UiEventSystem.h"

using namespace rl;
using namespace rl::test;

namespace {

using AdStandIn::Outcome;

// Shows one full-screen ad straight through the shared stand-in and keeps how it ended.
struct StandInShow : AdsFixture {
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    // Empty until the ad has ended, so a test can tell an ad still on the screen from one with an
    // outcome.
    std::optional<Outcome> ended;
    bool opened = false;

    void show(bool pausesGame = false) {
        AdStandIn::present(owner, {"Test video", pausesGame, [this] { opened = true; },
                                   [this](Outcome o) { ended = o; }});
    }
};

TEST_F(StandInShow, ClosingDuringTheCountdownSkipsAndAfterItFinishes) {
    show();
    ASSERT_TRUE(opened);
    step(3);
    ASSERT_TRUE(pressClose());
    EXPECT_EQ(ended, Outcome::Skipped);

    // Cleared so that the second show cannot pass on the first one's result.
    ended.reset();
    show();
    waitOutCountdown();
    EXPECT_FALSE(ended) << "an ad waits for the player to close it";
    ASSERT_TRUE(pressClose());
    EXPECT_EQ(ended, Outcome::Finished);
}

// With the game's time stopped, a countdown on game time would never move, and the player could
// not get past the ad.
TEST_F(StandInShow, TheOverlayCountsDownOnRealTimeWhileTheGameIsPaused) {
    show(true);
    EXPECT_FLOAT_EQ(world.clock.timeScale, 0.0f);
    auto* countdown = world.find("AdOverlay/AdOverlayCountdown")->getComponent<Text>();
    EXPECT_EQ(countdown->text, "1");
    waitOutCountdown();
    EXPECT_EQ(countdown->text, "");
    EXPECT_EQ(world.find("AdOverlay/btnCloseAd/btnCloseAdLabel")->getComponent<Text>()->text,
              "Close");
    pressClose();
    // Closing the ad restores the time scale that opening it had set to 0.
    EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
}

TEST_F(StandInShow, TheOverlayTakesThePointerFromTheGameUnderIt) {
    GameObject* hud = world.createObject("Hud");
    hud->addComponent<UiRect>()->stretchToParent();
    // The game's canvas has a sort order of its own, so the overlay has to come out above it to
    // take the pointer.
    hud->addComponent<Canvas>()->sortOrder = 10;
    GameObject* fire = world.createObject("btnFire", &hud->transform());
    fire->addComponent<UiRect>()->stretchToParent();
    fire->addComponent<Image>();
    Button* fireButton = fire->addComponent<Button>();
    UiEventSystem pointer(world);
    const Vec2 middle = UiReferenceSize * 0.5f;
    // Makes sure that the button can be hit before the ad opens; otherwise the null below would
    // prove nothing.
    ASSERT_EQ(pointer.hit(middle), fireButton);

    show();
    EXPECT_EQ(pointer.hit(middle), nullptr) << "the ad's backdrop is in the way";
    // A point just inside the far corner of the reference screen, where the overlay keeps its
    // close button.
    Selectable* corner = pointer.hit(UiReferenceSize - Vec2{60, 50});
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->gameObject().name, AdOverlay::CloseButtonName);

    AdStandIn::endShow(Outcome::Finished);
    // The overlay needs a step to go away before the button underneath can be hit again.
    step();
    EXPECT_EQ(pointer.hit(middle), fireButton);
}

// A scripted outcome replaces the press on the close button, not the countdown: the ad is up until
// the time has run out. Each script serves one show and is then cleared.
TEST_F(StandInShow, AScriptedOutcomeEndsTheNextShowByItself) {
    for (Outcome outcome : {Outcome::Finished, Outcome::Skipped}) {
        SCOPED_TRACE(AdStandIn::outcomeName(outcome));
        ended.reset();
        AdStandIn::setNextOutcome(outcome);
        show();
        EXPECT_TRUE(AdStandIn::isShowing());
        EXPECT_FALSE(AdStandIn::nextOutcome()) << "used by this show";
        waitOutCountdown();
        EXPECT_EQ(ended, outcome);
        EXPECT_FALSE(AdStandIn::isShowing());
    }
}

// The failure arrives inside the call to present: no step is run, the opened callback stays silent
// and no overlay is built.
TEST_F(StandInShow, AScriptedFailureFailsAtOnceWithoutAnOverlay) {
    AdStandIn::setNextOutcome(Outcome::Failed);
    show();
    EXPECT_EQ(ended, Outcome::Failed);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(AdStandIn::isShowing());
    EXPECT_FALSE(world.find("AdOverlay"));
}

TEST_F(StandInShow, AShowFailsOfflineOrOverAnotherAd) {
    AppInfo::setNetworkReachable(false);
    show();
    EXPECT_EQ(ended, Outcome::Failed);

    AppInfo::setNetworkReachable(true);
    ended.reset();
    show();
    std::optional<Outcome> second;
    // Presented while the first ad is up. The refusal goes to the second caller's callback and
    // leaves the first show untouched.
    AdStandIn::present(owner, {"Second", false, nullptr, [&](Outcome o) { second = o; }});
    EXPECT_EQ(second, Outcome::Failed);
    EXPECT_FALSE(ended) << "the first one is still on the screen";
}

TEST_F(StandInShow, LosingTheNetworkWhileShowingFailsTheAd) {
    show();
    step();
    AppInfo::setNetworkReachable(false);
    step();
    EXPECT_EQ(ended, Outcome::Failed);
}

// The overlay still closes as usual after its owner is gone; only the callback is left out, as it
// could reach into an object that no longer exists.
TEST_F(StandInShow, NothingIsCalledBackOnceTheOwnerIsGone) {
    show();
    owner.reset();
    waitOutCountdown();
    pressClose();
    EXPECT_FALSE(ended);
    EXPECT_FALSE(AdStandIn::isShowing());
}

TEST_F(AdsFixture, LoadsFinishAfterTheirRealTimeDelayEvenWhileTheGameIsPaused) {
    world.clock.timeScale = 0.0f;
    std::optional<AdStandIn::LoadResult> result;
    auto owner = std::make_shared<int>(0);
    AdStandIn::scheduleLoad(owner, 1.0f, [&](const AdStandIn::LoadResult& r) { result = r; });
    // Stops three frames short of the delay; the five frames after it end two past it, which
    // leaves room for rounding in the division.
    step(static_cast<int>(AdStandIn::tuning().loadDelaySeconds / Frame) - 3);
    EXPECT_FALSE(result);
    step(5);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->filled);
}

// At a rate of 0.5 about 100 of the 200 loads should fill. The bounds of 50 and 150 lie far from
// that, so chance alone will hardly break the test, while a rate treated as all or nothing gives
// 200 or 0.
TEST_F(AdsFixture, AFillRateBetweenNothingAndEverythingFillsSomeLoads) {
    auto owner = std::make_shared<int>(0);
    int filled = 0;
    for (int i = 0; i < 200; ++i)
        AdStandIn::scheduleLoad(
            owner, 0.5f, [&](const AdStandIn::LoadResult& r) { filled += r.filled ? 1 : 0; });
    AdStandIn::completePendingLoads();
    EXPECT_GT(filled, 50);
    EXPECT_LT(filled, 150);
}

TEST_F(AdsFixture, PlacementsReloadAfterAShowAndRetryFailedLoads) {
    // Offline from the start, so the first loads fail and the service has to try again by itself.
    AppInfo::setNetworkReachable(false);
    PlacementAdService::initialize("game-7", false);
    PlacementAdService::initialize("other", true);
    EXPECT_EQ(PlacementAdService::gameId(), "game-7") << "a second start is ignored";
    AdStandIn::completePendingLoads();
    EXPECT_FALSE(PlacementAdService::isReady());

    AppInfo::setNetworkReachable(true);
    AdStandIn::completePendingLoads();
    // No second initialize is needed: the retries left pending by the failed loads succeed once
    // the network is back.
    EXPECT_TRUE(PlacementAdService::isReady()) << "it kept trying";
    EXPECT_TRUE(PlacementAdService::isReady(PlacementAdService::RewardedPlacement));

    std::optional<PlacementAdService::ShowResult> result;
    PlacementAdService::show(PlacementAdService::DefaultPlacement,
                             {[&](PlacementAdService::ShowResult r) { result = r; }});
    // A show uses up its own placement alone; the rewarded one keeps its loaded video.
    EXPECT_FALSE(PlacementAdService::isReady());
    EXPECT_TRUE(PlacementAdService::isReady(PlacementAdService::RewardedPlacement));
    AdStandIn::endShow(Outcome::Finished);
    EXPECT_EQ(result, PlacementAdService::ShowResult::Finished);
    AdStandIn::completePendingLoads();
    EXPECT_TRUE(PlacementAdService::isReady());
}

// Two refusals that both end as Failed: a known placement whose first load is not done, and a name
// the service does not know even after loading has finished.
TEST_F(AdsFixture, AnUnknownOrUnreadyPlacementReportsFailed) {
    PlacementAdService::initialize("game-7", false);
    std::optional<PlacementAdService::ShowResult> result;
    const auto record = [&](PlacementAdService::ShowResult r) { result = r; };
    PlacementAdService::show(PlacementAdService::RewardedPlacement, {record});
    EXPECT_EQ(result, PlacementAdService::ShowResult::Failed) << "still loading";
    // Without this the Failed of the first show would pass for the second one's.
    result.reset();
    AdStandIn::completePendingLoads();
    PlacementAdService::show("bonusVideo", {record});
    EXPECT_EQ(result, PlacementAdService::ShowResult::Failed);
    EXPECT_FALSE(AdStandIn::isShowing());
}

TEST_F(AdsFixture, TheRemoteConfigurationIsReadOnlyWhileOnline) {
    RemoteConfig::setSourceFile(writeFile("remote.json", R"({"AdPriority2": 9})"));
    AppInfo::setNetworkReachable(false);
    EXPECT_FALSE(RemoteConfig::fetch());
    // The second argument is the fallback. The file holds 9, so 2 shows that nothing was read
    // while offline.
    EXPECT_EQ(RemoteConfig::getInt("AdPriority2", 2), 2);
    AppInfo::setNetworkReachable(true);
    EXPECT_TRUE(RemoteConfig::fetch());
    EXPECT_EQ(RemoteConfig::getInt("AdPriority2", 2), 9);
}

} // namespace
