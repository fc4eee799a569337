// The ad services keep their state in the world: whatever one world's ads did, the next world
// starts them fresh, and scenario values read the world that is current.
#include <gtest/gtest.h>

#include <fstream>

#include "ads/AdNetworkClient.h"
#include "ads/AdServices.h"
#include "ads/AdSettings.h"
#include "ads/AdsIds.h"
#include "ads/RewardedAdsController.h"
#include "ads/standins/AdStandIn.h"
#include "ads/standins/PlacementAdService.h"
#include "ads/standins/RemoteConfig.h"
#include "ads/standins/UnitAdSdk.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "testkit/TempFolder.h"

using namespace rl;

namespace {

using UnitAdSdk::Format;

// Unlike the other ad tests, these create their worlds themselves, because the change from one
// world to the next is what is tested. The settings store belongs to the fixture and spans both
// worlds.
struct AdWorlds : ::testing::Test {
    test::TempFolder folder;

    AdWorlds() {
        Settings::use(std::make_unique<MemorySettingsStore>());
        registerAdValues();
    }
    ~AdWorlds() override { Settings::use(nullptr); }

    static Value value(const char* name) { return values().find(name)->get(); }

    // AdsIds is added before the client because it hands over the identifiers the client requests
    // ads with. The single frame lets the components start.
    static void startAds(World& world) {
        for (const char* key : AdSettings::AllKeys)
            AdSettings::setDefault(key, "7");
        AdSettings::setDefault(AdSettings::TestDeviceId, "314159265358979");
        GameObject* ads = world.createObject("Ads");
        ads->addComponent<AdsIds>();
        ads->addComponent<AdNetworkClient>();
        ads->addComponent<RewardedAdsController>();
        world.runFrames(1);
    }

    // Every ad service away from its start: a video on the screen, loads pending, fills,
    // tuning, the next outcome, fetched priorities, counters and the network switch changed.
    void useAdsIn(World& world) {
        const auto remote = folder.path() / "remote_config.json";
        std::ofstream(remote) << R"({"AdPriority2": 9, "CB_promotion": true})";
        // Must precede startAds(), where AdsIds reads the priorities.
        RemoteConfig::setSourceFile(remote);
        startAds(world);
        // The rewarded ad has to be loaded before it can be shown on the next line.
        AdStandIn::completePendingLoads();
        ASSERT_TRUE(RewardedAdsController::Instance()->ShowRewarded());
        // Requested after the loads were completed, so these two remain pending when the world is
        // destroyed.
        AdNetworkClient::RequestInterstitial();
        AdNetworkClient::RequestBanner();
        AdStandIn::tuning() = {0.25f, 2.0f};
        AdStandIn::setNextOutcome(AdStandIn::Outcome::Skipped);
        UnitAdSdk::StandIn::setFillRate(Format::Rewarded, 0.0f);
        PlacementAdService::StandIn::setFillRate(0.5f);
        AdsIds::shared().adsCount = 3;
        // Comes last: going offline earlier would have kept the default priorities and made the
        // loads fail.
        AppInfo::setNetworkReachable(false);

        // Confirms that the state really is away from its start; otherwise the checks on the next
        // world would prove nothing. A failed assertion only leaves this function, so callers have
        // to ask HasFatalFailure().
        ASSERT_TRUE(AdStandIn::isShowing());
        ASSERT_TRUE(AdNetworkClient::Interstitial()->isLoading());
        ASSERT_TRUE(UnitAdSdk::isInitialized());
        ASSERT_TRUE(PlacementAdService::isInitialized());
        ASSERT_EQ(AdsIds::AdPriority(2), 9);
    }
};

TEST_F(AdWorlds, ANewWorldStartsEveryAdServiceFresh) {
    {
        // The inner block destroys this world before the second is created, so the two are never
        // alive together.
        World first;
        useAdsIn(first);
        if (HasFatalFailure()) return;
    } // gone with a video on the screen and loads pending

    World second;
    EXPECT_TRUE(AppInfo::networkReachable());
    EXPECT_FALSE(AdStandIn::isShowing());
    EXPECT_EQ(AdStandIn::nextOutcome(), std::nullopt);
    // The first world had changed both tuning values, to 0.25 and 2, so neither may show up here.
    EXPECT_FLOAT_EQ(AdStandIn::tuning().loadDelaySeconds, 1.0f);
    EXPECT_FLOAT_EQ(AdStandIn::tuning().countdownSeconds, 5.0f);
    EXPECT_FALSE(UnitAdSdk::isInitialized());
    EXPECT_FALSE(UnitAdSdk::pausesAppWhileFullScreen());
    EXPECT_FLOAT_EQ(UnitAdSdk::StandIn::fillRate(Format::Rewarded), 1.0f);
    EXPECT_FALSE(PlacementAdService::isInitialized());
    EXPECT_FALSE(PlacementAdService::isReady());
    EXPECT_FLOAT_EQ(PlacementAdService::StandIn::fillRate(), 1.0f);
    EXPECT_EQ(AdNetworkClient::Instance(), nullptr);
    EXPECT_EQ(AdNetworkClient::Interstitial(), nullptr);
    EXPECT_FALSE(AdNetworkClient::HasBanner());
    EXPECT_EQ(AdNetworkClient::Config().appId, "");
    EXPECT_EQ(AdSettings::get(AdSettings::UnitAppId), "");
    EXPECT_TRUE(RemoteConfig::sourceFile().empty());
    // The first world's file gave 9 for this key. Getting the fallback of 2 shows that the fetched
    // values went with that world.
    EXPECT_EQ(RemoteConfig::getInt("AdPriority2", 2), 2) << "nothing fetched here";
    EXPECT_EQ(AdsIds::AdPriority(2), 2);
    EXPECT_FALSE(AdsIds::shared().CB_Promotion);
    EXPECT_EQ(AdsIds::shared().adsCount, 0);
    EXPECT_FALSE(second.find("AdStandIns", true)) << "no stand-in driver carried over";
}

TEST_F(AdWorlds, ScenarioValuesReadTheCurrentWorld) {
    {
        World first;
        useAdsIn(first);
        if (HasFatalFailure()) return;
        // The values were registered once, before either world existed, so each read has to look
        // up the current world rather than hold on to one.
        EXPECT_EQ(value("ads.showing"), Value(true));
        EXPECT_EQ(value("ads.nextResult"), Value("Skipped"));
        EXPECT_EQ(value("AdsIds.adsCount"), Value(3));
        EXPECT_EQ(value("network.reachable"), Value(false));
    }
    World second;
    // No ads are started in this world, and the values still have to answer with the idle state.
    EXPECT_EQ(value("ads.showing"), Value(false));
    EXPECT_EQ(value("ads.nextResult"), Value(""));
    EXPECT_EQ(value("ads.placementReady"), Value(false));
    EXPECT_EQ(value("ads.unitRewardedReady"), Value(false));
    EXPECT_EQ(value("AdsIds.adsCount"), Value(0));
    EXPECT_EQ(value("AdsIds.AdPriority2"), Value(2));
    EXPECT_EQ(value("network.reachable"), Value(true));
}

TEST_F(AdWorlds, TheNextWorldsAdsWorkFromTheirOwnStart) {
    {
        World first;
        useAdsIn(first);
        if (HasFatalFailure()) return;
    }
    World second;
    // Started without a remote file and without the changes made by useAdsIn().
    startAds(second);
    EXPECT_TRUE(UnitAdSdk::isInitialized());
    AdStandIn::completePendingLoads();
    // The first world ended offline and with a rewarded fill rate of 0; either one carried over
    // would make this load fail.
    EXPECT_TRUE(AdNetworkClient::IsRewardedAdLoaded()) << "full fill and online again";
    EXPECT_TRUE(PlacementAdService::isReady());
    ASSERT_TRUE(RewardedAdsController::Instance());
    // An instance left from the first world would point to a world that no longer exists.
    EXPECT_EQ(&RewardedAdsController::Instance()->world(), &second);
    EXPECT_TRUE(RewardedAdsController::Instance()->ShowRewarded()) << "no show left over";
}

} // namespace
