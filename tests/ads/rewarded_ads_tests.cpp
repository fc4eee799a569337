/*
 * Checks which network RewardedAdsController::ShowRewarded picks and when the video it shows pays.
 * The fixture starts with both networks loaded and the grenade reward chosen, so numOfGarnadUsed
 * goes from 0 to 3 if the reward is granted and stays at 0 if not. The unit network comes first,
 * the placement service is the fallback, and with neither ready the call returns false. Tests
 * steer this by emptying one network or both, then end the video by the close button, a forced
 * outcome or a lost connection.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "MissionDoubles.h"
#include "state/SharedTypes.h"

using namespace rl;
using namespace rl::test;

namespace {

// A grenade video (code 6) is the easiest reward to see: three more grenades.
struct RewardedVideos : AdsFixture {
    MissionDoubles mission{world};

    // Ads are loaded before each test body, so a test that wants a network empty has to take its
    // video away.
    RewardedVideos() {
        startAdsLoaded();
        GlobalConstant::watchVideo = RewardCode::ThreeGrenades;
        GlobalConstant::numOfGarnadUsed = 0;
    }
    RewardedAdsController& controller() { return *RewardedAdsController::Instance(); }
    bool placementReady() {
        return PlacementAdService::isReady(RewardedAdsController::RewardedPlacement);
    }
    // The fill rate goes to zero first, so that a load started after the video is dropped cannot
    // bring a new one.
    void withoutUnitVideo() {
        UnitAdSdk::StandIn::setFillRate(UnitAdSdk::Format::Rewarded, 0.0f);
        AdNetworkClient::Rewarded()->setLoadedNow(false);
    }
    // The reward is looked at a step after the close, once the end of the video has been handled.
    void watchToTheEnd() {
        waitOutCountdown();
        ASSERT_TRUE(pressClose());
        step();
    }
};

TEST_F(RewardedVideos, ALoadedUnitNetworkVideoIsPreferredAndPaysThroughItsRewardEvent) {
    ASSERT_TRUE(AdNetworkClient::IsRewardedAdLoaded());
    ASSERT_TRUE(placementReady());

    EXPECT_TRUE(controller().ShowRewarded());
    EXPECT_TRUE(AdStandIn::isShowing());
    // A placement stops being ready once its video is shown, so still being ready means that it
    // was left alone.
    EXPECT_TRUE(placementReady()) << "the placement service was not used";
    watchToTheEnd();

    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 3);
    // This line is logged for placement videos; finding it here would mean that the reward came
    // through the wrong network.
    EXPECT_FALSE(log.contains("The ad was successfully shown.")) << "a placement-only line";
}

TEST_F(RewardedVideos, WithoutAUnitNetworkVideoThePlacementServiceShowsOne) {
    withoutUnitVideo();
    EXPECT_TRUE(controller().ShowRewarded());
    EXPECT_FALSE(placementReady()) << "its video is on the screen";
    watchToTheEnd();

    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 3);
    EXPECT_TRUE(log.contains(LogLevel::Info, "The ad was successfully shown."));
}

// Both bad endings run through one loop, each with its own log level and text; the grenade count
// must stay at 0 throughout.
TEST_F(RewardedVideos, ASkippedOrFailedPlacementVideoGrantsNothing) {
    struct Case {
        AdStandIn::Outcome outcome;
        LogLevel level;
        const char* line;
    };
    const Case cases[] = {
        {AdStandIn::Outcome::Skipped, LogLevel::Warning,
         "The ad was skipped before reaching the end."},
        {AdStandIn::Outcome::Failed, LogLevel::Error, "The ad failed to be shown."},
    };
    withoutUnitVideo();
    for (const Case& c : cases) {
        SCOPED_TRACE(AdStandIn::outcomeName(c.outcome));
        // The first case uses up the placement's video, so the second needs a fresh load before
        // ShowRewarded can succeed.
        AdStandIn::completePendingLoads();
        // Cleared for each case, so that a line from the one before cannot satisfy the check.
        log.clear();
        ASSERT_TRUE(controller().ShowRewarded());
        AdStandIn::endShow(c.outcome);
        step();
        EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 0);
        EXPECT_TRUE(log.contains(c.level, c.line));
        EXPECT_FALSE(log.contains("The ad was successfully shown."));
    }
}

TEST_F(RewardedVideos, ClosingTheUnitNetworkVideoEarlyGrantsNothingAndANewOneLoads) {
    ASSERT_TRUE(controller().ShowRewarded());
    // Three frames are well inside the countdown, so the close counts as a skip.
    step(3);
    ASSERT_TRUE(pressClose()) << "closed during the countdown";
    step();
    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 0);
    // The closed video is spent at once; its replacement is still pending until the loads are
    // completed below.
    EXPECT_FALSE(AdNetworkClient::IsRewardedAdLoaded());

    AdStandIn::completePendingLoads();
    EXPECT_TRUE(AdNetworkClient::IsRewardedAdLoaded()) << "the next video is ready";
}

TEST_F(RewardedVideos, WithNoVideoReadyNothingIsShown) {
    withoutUnitVideo();
    PlacementAdService::StandIn::setReady(false);
    // Drops what was logged during start-up, so the loop below judges the refused show alone.
    log.clear();
    EXPECT_FALSE(controller().ShowRewarded());
    step();
    EXPECT_FALSE(AdStandIn::isShowing());
    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 0);
    // Other levels are allowed: having no video is a normal state, not an error.
    for (const auto& [level, line] : log.lines)
        EXPECT_NE(level, LogLevel::Error) << line;
}

TEST_F(RewardedVideos, ThePlacementVideoFailsWhenTheNetworkDropsWhileItShows) {
    withoutUnitVideo();
    ASSERT_TRUE(controller().ShowRewarded());
    // The connection goes while the video is on the screen, so this failure comes from the running
    // show and not from the choice of a network.
    AppInfo::setNetworkReachable(false);
    step(2);
    EXPECT_FALSE(AdStandIn::isShowing());
    EXPECT_TRUE(log.contains(LogLevel::Error, "The ad failed to be shown."));
    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 0);
}

TEST_F(RewardedVideos, TheFirstControllerIsTheInstanceAndOutlivesSceneChanges) {
    RewardedAdsController* first = RewardedAdsController::Instance();
    Ref<RewardedAdsController> later =
        world.createObject("MoreAds")->addComponent<RewardedAdsController>();
    EXPECT_EQ(RewardedAdsController::Instance(), first);

    // An empty scene is enough: what matters is which objects survive the change.
    world.registerScene("Next", [](World&, Scene&) {});
    world.loadScene("Next");
    step();
    EXPECT_EQ(RewardedAdsController::Instance(), first);
    EXPECT_TRUE(world.survivesSceneChanges(&first->gameObject()));
    EXPECT_TRUE(world.survivesSceneChanges(&AdNetworkClient::Instance()->gameObject()));
    // The Ref turns false once its component is destroyed, which shows that the second controller
    // went with its scene while the first one lived on.
    EXPECT_FALSE(later) << "a later controller stays with its scene";
}

} // namespace
