#include <gtest/gtest.h>

#include "AdsFixture.h"

using namespace rl;
using namespace rl::test;

namespace {

using UnitAdSdk::Format;

struct AdClient : AdsFixture {
    // Gives an empty list both for a null ad and for one that has made no request, so a comparison
    // with the expected device fails instead of crashing.
    static std::vector<std::string> testDevicesOf(const UnitAdSdk::detail::AdUnit* ad) {
        return ad && ad->lastRequest() ? ad->lastRequest()->testDevices
                                       : std::vector<std::string>{};
    }
    GameObject* bannerObject() { return world.find("AdBannerCanvas/AdBanner"); }
};

TEST_F(AdClient, StartInitialisesTheSdkAndLoadsAnInterstitialAndARewardedAd) {
    GameObject& ads = startAds();
    EXPECT_TRUE(UnitAdSdk::isInitialized());
    EXPECT_TRUE(UnitAdSdk::pausesAppWhileFullScreen());
    EXPECT_TRUE(world.survivesSceneChanges(&ads));
    // The lines below dereference both ads, so the test cannot go on without them.
    ASSERT_TRUE(AdNetworkClient::Interstitial() && AdNetworkClient::Rewarded());
    EXPECT_EQ(AdNetworkClient::Interstitial()->unitId(), "interstitial-7");
    EXPECT_EQ(AdNetworkClient::Rewarded()->unitId(), "rewarded-7");
    EXPECT_FALSE(AdNetworkClient::IsRewardedAdLoaded()) << "loads take a moment";

    AdStandIn::completePendingLoads();
    EXPECT_TRUE(AdNetworkClient::Interstitial()->isLoaded());
    EXPECT_TRUE(AdNetworkClient::IsRewardedAdLoaded());
    EXPECT_TRUE(log.contains(LogLevel::Info, "Interstitial ad loaded."));
}

TEST_F(AdClient, ALaterClientIsIgnored) {
    startAdsLoaded();
    UnitAdSdk::InterstitialAd* interstitial = AdNetworkClient::Interstitial();
    AdNetworkClient* first = AdNetworkClient::Instance();
    // The second client gets a frame to start in; an unchanged instance and an unchanged
    // interstitial show that it neither took over nor sent requests.
    world.createObject("MoreAds")->addComponent<AdNetworkClient>();
    step();
    EXPECT_EQ(AdNetworkClient::Instance(), first);
    EXPECT_EQ(AdNetworkClient::Interstitial(), interstitial) << "nothing was requested again";
}

TEST_F(AdClient, EveryLoadNamesTheTestDeviceFromTheSettings) {
    startAds();
    // The start requests an interstitial and a rewarded ad only, so the banner has to be asked for
    // here.
    AdNetworkClient::RequestBanner();
    const std::vector<std::string> device{TestDevice};
    EXPECT_EQ(testDevicesOf(AdNetworkClient::Interstitial()), device);
    EXPECT_EQ(testDevicesOf(AdNetworkClient::Rewarded()), device);
    EXPECT_EQ(testDevicesOf(AdNetworkClient::Banner()), device);

    // The setting is read anew for each request, so the change counts without restarting the
    // client. The dash and the length both make it invalid, and the request then goes out with no
    // test device.
    Settings::store().setString(AdSettings::TestDeviceId, "1234-5678");
    AdNetworkClient::RequestInterstitial();
    EXPECT_TRUE(testDevicesOf(AdNetworkClient::Interstitial()).empty());
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "AdNetworkClient: the test device setting is not a 15-digit number"));
    for (const auto& [level, line] : log.lines)
        EXPECT_EQ(line.find("1234-5678"), std::string::npos) << "identifiers stay out of the log";
}

TEST_F(AdClient, AnInterstitialThatIsNotLoadedIsRequestedAgain) {
    startAds();
    // Kept only for its address: the readiness check below replaces the ad it points to.
    UnitAdSdk::InterstitialAd* loading = AdNetworkClient::Interstitial();
    // This is more than a query. If the current ad is not loaded, even because it is still
    // loading, the call answers false and puts a fresh request in its place.
    EXPECT_FALSE(AdNetworkClient::IsInterstitialReady());
    EXPECT_NE(AdNetworkClient::Interstitial(), loading) << "a fresh one replaced it";
    EXPECT_TRUE(AdNetworkClient::Interstitial()->isLoading());

    AdStandIn::completePendingLoads();
    UnitAdSdk::InterstitialAd* loaded = AdNetworkClient::Interstitial();
    // With a loaded ad the same call leaves the object alone, so asking repeatedly does not throw
    // away an ad that could be shown.
    EXPECT_TRUE(AdNetworkClient::IsInterstitialReady());
    EXPECT_EQ(AdNetworkClient::Interstitial(), loaded);
}

TEST_F(AdClient, ShowingAnInterstitialPausesTheGameAndRequestsTheNextAtOnce) {
    startAdsLoaded();
    // A scale other than 1 tells restoring the earlier value apart from simply setting normal
    // speed.
    world.clock.timeScale = 0.5f;
    UnitAdSdk::InterstitialAd* shown = AdNetworkClient::Interstitial();
    AdNetworkClient::ShowInterstitial();
    EXPECT_TRUE(AdStandIn::isShowing());
    EXPECT_FLOAT_EQ(world.clock.timeScale, 0.0f);
    // The next ad is already loading while this one is still on the screen, so a caller never sees
    // the shown ad as the current one.
    EXPECT_NE(AdNetworkClient::Interstitial(), shown);
    EXPECT_TRUE(AdNetworkClient::Interstitial()->isLoading());

    step(2);
    ASSERT_TRUE(pressClose());
    EXPECT_FALSE(AdStandIn::isShowing());
    EXPECT_FLOAT_EQ(world.clock.timeScale, 0.5f);
    // The show ends with the click, but its overlay object is looked for only after another frame.
    step();
    EXPECT_FALSE(world.find("AdOverlay"));
}

TEST_F(AdClient, AClosedInterstitialIsReplacedAtOnce) {
    startAdsLoaded();
    UnitAdSdk::InterstitialAd* shown = AdNetworkClient::Interstitial();
    // Shown directly, not through ShowInterstitial(), which would already have requested a
    // successor. The replacement seen below can therefore only come from the client's handling of
    // the close event.
    shown->show();
    step();
    ASSERT_TRUE(pressClose());
    EXPECT_NE(AdNetworkClient::Interstitial(), shown);
    EXPECT_TRUE(AdNetworkClient::Interstitial()->isLoading());
    EXPECT_TRUE(log.contains(LogLevel::Info, "Interstitial ad closed."));
    step(); // the replaced ad goes only after its event
}

TEST_F(AdClient, LoadFailuresAreLoggedAndLeaveTheAdUnloaded) {
    struct Case {
        float fill;
        bool online;
        const char* line;
    };
    startAds();
    // Each case has one cause of failure: the first is online with nothing to fill, the second
    // would fill but has no network.
    for (const Case& c :
         {Case{0.0f, true, "Interstitial ad failed to load: No fill"},
          Case{1.0f, false, "Interstitial ad failed to load: No network connection"}}) {
        SCOPED_TRACE(c.line);
        UnitAdSdk::StandIn::setFillRate(Format::Interstitial, c.fill);
        AppInfo::setNetworkReachable(c.online);
        AdNetworkClient::RequestInterstitial();
        AdStandIn::completePendingLoads();
        // A failed load leaves the ad object in place, unloaded, so it can still be asked about
        // its state.
        EXPECT_FALSE(AdNetworkClient::Interstitial()->isLoaded());
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.line));
    }
}

TEST_F(AdClient, ARewardedAdThatIsNotLoadedIsReplacedAndNothingIsShown) {
    startAds();
    UnitAdSdk::RewardedAd* loading = AdNetworkClient::Rewarded();
    // Asking to show an ad that is still loading shows nothing; it starts a new request, and the
    // player can be served once that one completes.
    AdNetworkClient::ShowRewardedVideoAd();
    EXPECT_FALSE(AdStandIn::isShowing());
    EXPECT_NE(AdNetworkClient::Rewarded(), loading);
    AdStandIn::completePendingLoads();
    EXPECT_TRUE(AdNetworkClient::IsRewardedAdLoaded());
}

// The anchor is a fraction of the screen with y growing upwards: {0.5, 0} is the middle of the
// bottom edge and {1, 1} the top right corner. The pixels are width by height.
struct BannerLayout {
    BannerPosition position;
    BannerSize size;
    Vec2 anchor;
    Vec2 pixels;
};

// Each layout starts the ads in a world of its own.
struct AdBanner : AdClient, ::testing::WithParamInterface<BannerLayout> {};

TEST_P(AdBanner, SitsAtTheConfiguredEdgeInTheConfiguredSize) {
    const BannerLayout& c = GetParam();
    startAds(c.position, c.size);
    AdNetworkClient::RequestBanner();
    EXPECT_FALSE(bannerObject()) << "shown once loaded";
    AdStandIn::completePendingLoads();
    // The rectangle is read from this object next, so a missing banner has to end the test.
    ASSERT_TRUE(bannerObject());
    const auto* rect = bannerObject()->getComponent<UiRect>();
    EXPECT_EQ(rect->anchorMin, c.anchor);
    EXPECT_EQ(rect->pivot, c.anchor) << "it lies inside the screen at that edge";
    EXPECT_EQ(rect->sizeDelta, c.pixels);
}

// The four layouts cover an edge, two corners and the centre, each with a different size, so a
// mix-up of position or size shows.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AdBanner,
    ::testing::Values(
        BannerLayout{BannerPosition::Bottom, BannerSize::Banner, {0.5f, 0}, {320, 50}},
        BannerLayout{BannerPosition::TopRight, BannerSize::Leaderboard, {1, 1}, {728, 90}},
        BannerLayout{BannerPosition::BottomLeft, BannerSize::MediumRectangle, {0, 0}, {300, 250}},
        BannerLayout{BannerPosition::Center, BannerSize::IABBanner, {0.5f, 0.5f}, {468, 60}}));

TEST_F(AdClient, ANewBannerReplacesTheOldOneAndCanBeHiddenAndDestroyed) {
    startAds();
    AdNetworkClient::RequestBanner();
    AdStandIn::completePendingLoads();
    AdNetworkClient::RequestBanner();
    AdStandIn::completePendingLoads();
    // Gives the replaced banner's canvas a frame to go before the canvases are counted.
    step();
    EXPECT_EQ(world.findObjectsOfType<Canvas>().size(), 1u) << "one banner at a time";
    EXPECT_TRUE(AdNetworkClient::Banner()->isVisible());

    AdNetworkClient::HideBanner();
    EXPECT_FALSE(AdNetworkClient::Banner()->isVisible());
    AdNetworkClient::DestroyBanner();
    step();
    EXPECT_FALSE(AdNetworkClient::HasBanner());
    EXPECT_FALSE(world.find("AdBannerCanvas", true));
    AdNetworkClient::HideBanner(); // nothing to hide: no effect
}

} // namespace
