/*
 * Tests the named values through which scenarios read and steer the ads. Reading or writing a
 * value goes through the registry to the same ad services the game uses, so the tests change a
 * value by name and then look at the services, or the other way round. A write of the wrong type
 * or of an unknown outcome is refused and reported by a false result.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdServices.h"
#include "engine/core/ValueRegistry.h"

using namespace rl;
using namespace rl::test;

namespace {

struct AdValues : AdsFixture {
    // The names have to be registered before get() and set() can look them up.
    AdValues() { registerAdValues(); }
    static Value get(const char* name) { return values().find(name)->get(); }
    static bool set(const char* name, const Value& v) { return values().find(name)->set(v); }
};

TEST_F(AdValues, ReadinessValuesMakeANetworkReadyNowOrEmptyFromNowOn) {
    struct Case {
        const char* name;
        // Run only after the network was made empty, so ShowRewardedVideoAd requests a new ad here
        // instead of showing one.
        void (*askAgain)(); // what the game does when it finds no ad
    };
    const Case cases[] = {
        {"ads.unitInterstitialReady", [] { AdNetworkClient::IsInterstitialReady(); }},
        {"ads.unitRewardedReady", [] { AdNetworkClient::ShowRewardedVideoAd(); }},
        {"ads.placementReady", [] {}}, // the service retries by itself
    };
    startAdsLoaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(get(c.name), Value(true));
        // Also stops later fills: the ad requested by askAgain below completes without becoming
        // ready.
        ASSERT_TRUE(set(c.name, false));
        c.askAgain();
        AdStandIn::completePendingLoads();
        EXPECT_EQ(get(c.name), Value(false)) << "nothing fills any more";
        // No pending load is completed after this, so the readiness has to come from the write
        // itself.
        ASSERT_TRUE(set(c.name, true));
        EXPECT_EQ(get(c.name), Value(true)) << "at once";
        EXPECT_FALSE(set(c.name, "yes"));
    }
    EXPECT_FALSE(AdStandIn::isShowing());
}

TEST_F(AdValues, UnitReadinessMakesTheAdWhenThereIsNoneYet) {
    startAds();
    // Discards the ads made by the start, so the write below has to create the rewarded ad. The
    // identifiers are given again first, because the new ad takes its unit from them.
    AdNetworkClient::restoreStartValues();
    AdNetworkClient::Configure({"app-7", "banner-7", "interstitial-7", "rewarded-7"});
    ASSERT_TRUE(set("ads.unitRewardedReady", true));
    EXPECT_TRUE(AdNetworkClient::IsRewardedAdLoaded());
    EXPECT_EQ(AdNetworkClient::Rewarded()->unitId(), "rewarded-7");
}

TEST_F(AdValues, NextResultTakesTheThreeOutcomesOrNothing) {
    // Ends with Failed, the value the refused writes below must leave in place.
    for (const char* outcome : {"Finished", "Skipped", "Failed"}) {
        ASSERT_TRUE(set("ads.nextResult", outcome));
        EXPECT_EQ(get("ads.nextResult"), Value(outcome));
    }
    EXPECT_FALSE(set("ads.nextResult", "Watched"));
    EXPECT_FALSE(set("ads.nextResult", 2));
    EXPECT_EQ(get("ads.nextResult"), Value("Failed")) << "a rejected value changes nothing";
    ASSERT_TRUE(set("ads.nextResult", ""));
    EXPECT_EQ(AdStandIn::nextOutcome(), std::nullopt);
}

TEST_F(AdValues, AScenarioCanWatchAVideoToTheEnd) {
    startAds();
    ASSERT_TRUE(set("ads.unitRewardedReady", true));
    ASSERT_TRUE(set("ads.nextResult", "Finished"));
    // With watchVideo at 6 a finished video leaves numOfGarnadUsed at 3; closing it early, as the
    // window test does, leaves 0.
    GlobalConstant::watchVideo = 6;
    RewardedAdsController::Instance()->call("ShowRewarded");
    EXPECT_EQ(get("ads.showing"), Value(true));
    waitOutCountdown();
    EXPECT_EQ(get("ads.showing"), Value(false));
    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 3);
}

TEST_F(AdValues, TheNetworkSwitchDrivesTheOfflinePaths) {
    // Switched off before the start, so the very first load requests already fail.
    ASSERT_TRUE(set("network.reachable", false));
    EXPECT_FALSE(AppInfo::networkReachable());
    startAds();
    AdStandIn::completePendingLoads();
    EXPECT_EQ(get("ads.unitInterstitialReady"), Value(false));
    EXPECT_EQ(get("AdsIds.AdPriority3"), Value(3));
    ASSERT_TRUE(set("network.reachable", true));
    EXPECT_EQ(get("network.reachable"), Value(true));
}

TEST_F(AdValues, TheBannerIsVisibleOnlyWhileLoadedAndNotHidden) {
    startAds();
    AdNetworkClient::RequestBanner();
    EXPECT_EQ(get("ads.bannerVisible"), Value(false));
    AdStandIn::completePendingLoads();
    EXPECT_EQ(get("ads.bannerVisible"), Value(true));
    AdNetworkClient::HideBanner();
    EXPECT_EQ(get("ads.bannerVisible"), Value(false));
}

} // namespace
