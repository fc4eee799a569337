#pragma once
// The game's client for the unit-based ad network: banner, interstitial and rewarded ad. The
// ads and the configuration belong to the current world; the component starts the SDK once, on
// an object that survives scene changes, and later clients are ignored.
#include <string>

#include "ads/AdsIds.h"
#include "ads/standins/UnitAdSdk.h"
#include "engine/core/Component.h"

namespace rl {

struct AdNetworkConfig {
    std::string appId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    BannerSize bannerSize = BannerSize::SmartBanner;
};

class AdNetworkClient : public Component {
public:
    // Handed over by AdsIds at its creation, before the client starts.
    static void Configure(const AdNetworkConfig& config);
    static const AdNetworkConfig& Config();

    static AdNetworkClient* Instance();

    void onCreate() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Replace any banner with a new one (banner unit, configured size and position) and load it.
    static void RequestBanner();
    static void HideBanner();
    static void DestroyBanner();
    static bool HasBanner();
    // Replace any interstitial with a new one and load it.
    static void RequestInterstitial();
    // True when loaded; otherwise requests a new one and answers false.
    static bool IsInterstitialReady();
    // Shows the interstitial, then requests the next one at once.
    static void ShowInterstitial();
    // Shows the rewarded ad when loaded; otherwise makes and loads a new one and shows nothing.
    static void ShowRewardedVideoAd();
    static bool IsRewardedAdLoaded();
    // Makes a new rewarded ad with its events and loads it.
    static void CreateAndLoadRewardedAd();

    // A fresh request naming the test device from the settings.
    static UnitAdSdk::AdRequest CreateAdRequest();
    static UnitAdSdk::AdPosition ToSdk(BannerPosition position);
    static UnitAdSdk::AdSize ToSdk(BannerSize size);

    // The world's ads (null until made), for scenarios and tests.
    static UnitAdSdk::BannerView* Banner();
    static UnitAdSdk::InterstitialAd* Interstitial();
    static UnitAdSdk::RewardedAd* Rewarded();

    // Back to how a fresh world starts: no ads, no configuration, no client.
    static void restoreStartValues();
};

} // namespace rl
