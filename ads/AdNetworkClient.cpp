/*
 * Keeps a banner, an interstitial and a rewarded ad of the unit network for the current world and
 * prepares a successor when one is used up. The static methods all work on one ClientState held by
 * that world; the component starts the SDK and frees replaced ads on update. Configure has to run
 * before start, which takes the banner layout and unit identifiers from the configuration. A new
 * ad goes through replace into its slot and is then loaded; interstitial and rewarded ads get
 * listeners in between, and those call back into the request methods.
 */
#include "ads/AdNetworkClient.h"

#include <memory>
#include <vector>

#include "ads/AdSettings.h"
#include "ads/RewardData.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace rl {
namespace {

struct ClientState {
    AdNetworkConfig config;
    // Position and size are taken from the configuration only in start, so a banner requested
    // earlier uses these defaults.
    UnitAdSdk::AdPosition position = UnitAdSdk::AdPosition::Bottom;
    UnitAdSdk::AdSize size = UnitAdSdk::AdSize::SmartBanner;
    std::unique_ptr<UnitAdSdk::BannerView> banner;
    std::unique_ptr<UnitAdSdk::InterstitialAd> interstitial;
    std::unique_ptr<UnitAdSdk::RewardedAd> rewarded;
    // Replaced ads, kept until the frame's update: the one replaced may be raising the event
    // that replaced it.
    std::vector<std::unique_ptr<UnitAdSdk::detail::AdUnit>> retired;
    Ref<AdNetworkClient> instance;
};

// Looked up afresh on each call, so the listeners below capture nothing and act on whichever world
// is current when an event arrives.
ClientState& client() {
    return World::current().services.local<ClientState>();
}

void listenToInterstitial(UnitAdSdk::InterstitialAd& ad) {
    ad.loaded.add([] { Log::info("Interstitial ad loaded."); });
    // Failure is only logged, with no retry from here; the next IsInterstitialReady that finds no
    // loaded ad requests another.
    ad.failedToLoad.add([](const std::string& message) {
        Log::warning("Interstitial ad failed to load: " + message);
    });
    ad.opening.add([] { Log::info("Interstitial ad opening."); });
    ad.closed.add([] {
        Log::info("Interstitial ad closed.");
        AdNetworkClient::RequestInterstitial();
    });
    ad.leavingApplication.add([] { Log::info("Interstitial ad is leaving the application."); });
}

// Only the reward acts. A new ad loads once this one is done with, so the unit network keeps
// serving videos for the whole run.
void listenToRewarded(UnitAdSdk::RewardedAd& ad) {
    ad.userEarnedReward.add([](const UnitAdSdk::Reward&) { RewardData::RewardedAdWatched(); });
    ad.closed.add([] { AdNetworkClient::CreateAndLoadRewardedAd(); });
    // An ad that could not be shown is replaced just like a closed one. A failed load has no
    // listener, so the next ShowRewardedVideoAd is what tries again.
    ad.failedToShow.add([](const std::string&) { AdNetworkClient::CreateAndLoadRewardedAd(); });
}

// The old ad is destroyed for the SDK at once, but its object moves to `retired`, because this can
// run inside one of that object's own listeners. An empty `next` just clears the slot.
template <class Ad> void replace(std::unique_ptr<Ad>& slot, std::unique_ptr<Ad> next) {
    if (slot) {
        slot->destroy();
        client().retired.push_back(std::move(slot));
    }
    slot = std::move(next);
}

} // namespace

void AdNetworkClient::Configure(const AdNetworkConfig& config) {
    client().config = config;
}
const AdNetworkConfig& AdNetworkClient::Config() {
    return client().config;
}

AdNetworkClient* AdNetworkClient::Instance() {
    AdNetworkClient* live = client().instance.get();
    // Never one of another world.
    return live && &live->world() == World::currentOrNull() ? live : nullptr;
}

void AdNetworkClient::onCreate() {
    // Only creation claims the role. A client created while another holds it stays idle for good,
    // even if the holder is destroyed later.
    if (!client().instance) client().instance = this;
}

void AdNetworkClient::start() {
    if (client().instance.get() != this) return; // the first client serves the whole run
    UnitAdSdk::setPauseAppWhileFullScreen(true);
    UnitAdSdk::initialize(client().config.appId);
    world().dontDestroyOnLoad(&gameObject());
    // Converted before any banner request from here on; no banner is requested at start, only the
    // other two formats.
    client().position = ToSdk(client().config.bannerPosition);
    client().size = ToSdk(client().config.bannerSize);
    RequestInterstitial();
    CreateAndLoadRewardedAd();
}

void AdNetworkClient::update() {
    // Only the client in charge empties the list, so without one the retired ads stay in memory.
    if (client().instance.get() == this) client().retired.clear();
}

void AdNetworkClient::onDestroy() {
    if (client().instance.get() == this) client().instance.reset();
}

// ---- banner ----

void AdNetworkClient::RequestBanner() {
    // The new banner is built before replace runs, so the old one is destroyed only once its
    // successor exists.
    replace(client().banner, std::make_unique<UnitAdSdk::BannerView>(
                                 client().config.bannerUnitId, client().size, client().position));
    client().banner->load(CreateAdRequest());
}

void AdNetworkClient::HideBanner() {
    // The hidden banner stays in its slot, so HasBanner still answers true.
    if (client().banner) client().banner->hide();
}

void AdNetworkClient::DestroyBanner() {
    replace(client().banner, {});
}

bool AdNetworkClient::HasBanner() {
    return client().banner != nullptr;
}

// ---- interstitial ----

void AdNetworkClient::RequestInterstitial() {
    replace(client().interstitial,
            std::make_unique<UnitAdSdk::InterstitialAd>(client().config.interstitialUnitId));
    // Listeners go on before load, so a result that arrives during the load call is not missed.
    listenToInterstitial(*client().interstitial);
    client().interstitial->load(CreateAdRequest());
}

bool AdNetworkClient::IsInterstitialReady() {
    // Asking has a side effect: a false answer has also replaced the ad in the slot, even one
    // still loading. Use Interstitial() to look without changing anything.
    if (client().interstitial && client().interstitial->isLoaded()) return true;
    RequestInterstitial();
    return false;
}

void AdNetworkClient::ShowInterstitial() {
    if (client().interstitial) client().interstitial->show();
    RequestInterstitial();
}

// ---- rewarded ----

void AdNetworkClient::ShowRewardedVideoAd() {
    // Unlike ShowInterstitial, nothing is requested after showing: the ad's closed or failedToShow
    // listener makes the next one, and the ad keeps its slot until the reward has been reported.
    if (IsRewardedAdLoaded()) return client().rewarded->show();
    CreateAndLoadRewardedAd();
}

bool AdNetworkClient::IsRewardedAdLoaded() {
    return client().rewarded && client().rewarded->isLoaded();
}

void AdNetworkClient::CreateAndLoadRewardedAd() {
    replace(client().rewarded,
            std::make_unique<UnitAdSdk::RewardedAd>(client().config.rewardedUnitId));
    listenToRewarded(*client().rewarded);
    client().rewarded->load(CreateAdRequest());
}

// ---- requests and mapping ----

UnitAdSdk::AdRequest AdNetworkClient::CreateAdRequest() {
    UnitAdSdk::AdRequest request;
    const std::string device = AdSettings::get(AdSettings::TestDeviceId);
    // A bad identifier does not stop the ad: the error is logged and the request goes out without
    // a test device.
    if (AdSettings::isTestDeviceId(device))
        request.testDevices.push_back(device);
    else
        Log::error("AdNetworkClient: the test device setting is not a 15-digit number");
    return request;
}

UnitAdSdk::AdPosition AdNetworkClient::ToSdk(BannerPosition position) {
    using P = UnitAdSdk::AdPosition;
    switch (position) {
    case BannerPosition::Bottom:
        return P::Bottom;
    case BannerPosition::Top:
        return P::Top;
    case BannerPosition::TopLeft:
        return P::TopLeft;
    case BannerPosition::TopRight:
        return P::TopRight;
    case BannerPosition::BottomLeft:
        return P::BottomLeft;
    case BannerPosition::BottomRight:
        return P::BottomRight;
    case BannerPosition::Center:
        return P::Center;
    }
    // Reached only by a number cast to the enum that matches no enumerator; the result equals the
    // default in ClientState.
    return P::Bottom;
}

UnitAdSdk::AdSize AdNetworkClient::ToSdk(BannerSize size) {
    using S = UnitAdSdk::AdSize;
    switch (size) {
    case BannerSize::Banner:
        return S::Banner;
    case BannerSize::SmartBanner:
        return S::SmartBanner;
    case BannerSize::MediumRectangle:
        return S::MediumRectangle;
    case BannerSize::IABBanner:
        return S::IABBanner;
    case BannerSize::Leaderboard:
        return S::Leaderboard;
    }
    return S::SmartBanner;
}

UnitAdSdk::BannerView* AdNetworkClient::Banner() {
    return client().banner.get();
}
UnitAdSdk::InterstitialAd* AdNetworkClient::Interstitial() {
    return client().interstitial.get();
}
UnitAdSdk::RewardedAd* AdNetworkClient::Rewarded() {
    return client().rewarded.get();
}

void AdNetworkClient::restoreStartValues() {
    // Runs first so that the banner gets its destroy call; the assignment then frees the retired
    // list along with everything else.
    DestroyBanner();
    client() = ClientState{};
}

} // namespace rl
