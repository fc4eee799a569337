/*
 * Runs banner, interstitial and rewarded units over one shared load path. A load is scheduled
 * under the unit's life token, its result arrives in finishLoad, and from there whenLoaded or
 * whenLoadFailed raises the public events. Full-screen ads spend their loaded state before they
 * are presented, so the next show needs another load. Retiring a unit drops its token, after which
 * load and the full-screen shows return at once. The initialised flag, the pause option and the
 * fill rates are shared by the units of the current world.
 */
#include "ads/standins/UnitAdSdk.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace rl::UnitAdSdk {
namespace {

struct SdkState {
    bool initialized = false;
    bool pauseWhileFullScreen = false;
    // Indexed by the numeric value of Format, so a new format needs another entry here.
    std::array<float, 3> fillRates{1.0f, 1.0f, 1.0f};
};

SdkState& sdk() {
    return World::current().services.local<SdkState>();
}

const char* formatName(Format format) {
    switch (format) {
    case Format::Banner:
        return "banner";
    case Format::Interstitial:
        return "interstitial";
    case Format::Rewarded:
        return "rewarded ad";
    }
    return "ad";
}

// Reference-canvas size of each banner size.
Vec2 bannerPixels(AdSize size) {
    switch (size) {
    case AdSize::Banner:
        return {320, 50};
    case AdSize::SmartBanner:
        return {UiReferenceSize.x, 50};
    case AdSize::MediumRectangle:
        return {300, 250};
    case AdSize::IABBanner:
        return {468, 60};
    case AdSize::Leaderboard:
        return {728, 90};
    }
    return {320, 50};
}

Vec2 anchorOf(AdPosition position) {
    switch (position) {
    case AdPosition::Bottom:
        return {0.5f, 0.0f};
    case AdPosition::Top:
        return {0.5f, 1.0f};
    case AdPosition::TopLeft:
        return {0.0f, 1.0f};
    case AdPosition::TopRight:
        return {1.0f, 1.0f};
    case AdPosition::BottomLeft:
        return {0.0f, 0.0f};
    case AdPosition::BottomRight:
        return {1.0f, 0.0f};
    case AdPosition::Center:
        return {0.5f, 0.5f};
    }
    return {0.5f, 0.0f};
}

// Returns the canvas root, not the banner inside it; the root is what BannerView hides, shows and
// destroys.
GameObject* makeBannerObject(World& world, AdSize size, AdPosition position) {
    GameObject* root = world.createObject("AdBannerCanvas");
    world.dontDestroyOnLoad(root);
    root->addComponent<UiRect>()->stretchToParent();
    root->addComponent<Canvas>()->sortOrder = BannerView::SortOrder;

    GameObject* banner = world.createObject("AdBanner", &root->transform());
    auto* rect = banner->addComponent<UiRect>();
    // One point serves as both anchors and the pivot, which sets the banner flush against its edge
    // or corner: Top gives (0.5, 1), the middle of the top edge.
    rect->anchorMin = rect->anchorMax = rect->pivot = anchorOf(position);
    rect->sizeDelta = bannerPixels(size);
    if (size == AdSize::SmartBanner) { // the full width of any window
        // With the anchors at 0 and 1 the width comes from the parent, and a sizeDelta.x of 0 adds
        // nothing to it; the height stays 50.
        rect->anchorMin.x = 0.0f;
        rect->anchorMax.x = 1.0f;
        rect->sizeDelta.x = 0.0f;
    }
    banner->addComponent<Image>()->colour = {0.96f, 0.93f, 0.82f, 1.0f};

    GameObject* label = world.createObject("AdBannerLabel", &banner->transform());
    label->addComponent<UiRect>()->stretchToParent();
    auto* text = label->addComponent<Text>();
    text->text = "Advertisement";
    text->fontSize = 20;
    text->colour = {0.2f, 0.2f, 0.2f, 1.0f};
    return root;
}

} // namespace

void setPauseAppWhileFullScreen(bool pause) {
    sdk().pauseWhileFullScreen = pause;
}
bool pausesAppWhileFullScreen() {
    return sdk().pauseWhileFullScreen;
}

void initialize(const std::string& appId) {
    if (appId.empty()) {
        Log::error("UnitAdSdk: no application identifier; ads will not load");
        return;
    }
    sdk().initialized = true;
}

bool isInitialized() {
    return sdk().initialized;
}

// ---- loading ----

namespace detail {

AdUnit::AdUnit(std::string unitId, Format format) : unitId_(std::move(unitId)), format_(format) {}

bool AdUnit::isLoading() const {
    return pendingLoad_ != 0 && AdStandIn::isLoadPending(pendingLoad_);
}

// Replaces any load still pending. The loaded state is left alone until the result comes, so an ad
// that is already loaded can still be shown meanwhile.
void AdUnit::load(const AdRequest& request) {
    if (retired()) return;
    lastRequest_ = request;
    AdStandIn::cancelLoad(pendingLoad_);
    // A missing identifier or an uninitialised SDK still schedules a load, with a fill of 0, so
    // that the failure is reported through finishLoad like any other.
    const float fill = unitId_.empty() || !sdk().initialized ? 0.0f : StandIn::fillRate(format_);
    pendingLoad_ = AdStandIn::scheduleLoad(
        life_, fill, [this](const AdStandIn::LoadResult& result) { finishLoad(result); });
}

void AdUnit::finishLoad(const AdStandIn::LoadResult& result) {
    // Cleared before any event is raised, because a handler may start the next load and its id
    // must not be overwritten.
    pendingLoad_ = 0;
    if (!sdk().initialized) return whenLoadFailed("The SDK is not initialized");
    if (unitId_.empty()) return whenLoadFailed(std::string("No ") + formatName(format_) + " unit");
    loaded_ = result.filled;
    if (result.filled)
        whenLoaded();
    else
        whenLoadFailed(result.error);
}

void AdUnit::setLoadedNow(bool loaded) {
    if (retired()) return;
    AdStandIn::cancelLoad(pendingLoad_);
    pendingLoad_ = 0;
    // Only the change from not loaded to loaded raises the event; setting true twice raises it
    // once.
    const bool becameLoaded = loaded && !loaded_;
    loaded_ = loaded;
    if (becameLoaded) whenLoaded();
}

void AdUnit::retire() {
    AdStandIn::cancelLoad(pendingLoad_);
    pendingLoad_ = 0;
    loaded_ = false;
    // Without the token retired() is true, and the owners handed out earlier expire.
    life_.reset();
}

} // namespace detail

// ---- banner ----

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : AdUnit(std::move(unitId), Format::Banner), size_(size), position_(position) {}

BannerView::~BannerView() {
    // The banner's canvas outlives scene loads, so it has to be removed together with its view.
    if (view_) rl::destroy(view_.get());
}

void BannerView::whenLoaded() {
    World* world = World::currentOrNull();
    if (!world) return;
    // A reload reuses the object built by the first load. A banner hidden in the meantime stays
    // hidden, yet loaded is still raised.
    if (!view_) view_ = makeBannerObject(*world, size_, position_);
    view_->setActive(!hidden_);
    loaded.raise();
}

void BannerView::whenLoadFailed(const std::string& error) {
    failedToLoad.raise(error);
}

void BannerView::hide() {
    hidden_ = true;
    if (view_) view_->setActive(false);
}

void BannerView::show() {
    hidden_ = false;
    if (view_) view_->setActive(true);
}

void BannerView::destroy() {
    if (view_) rl::destroy(view_.get());
    view_.reset();
    retire();
}

// ---- full-screen ads ----

InterstitialAd::InterstitialAd(std::string unitId)
    : AdUnit(std::move(unitId), Format::Interstitial) {}

void InterstitialAd::show() {
    if (retired()) return;
    if (!isLoaded()) {
        Log::warning("UnitAdSdk: the interstitial is not ready to be shown");
        return;
    }
    // Used up before presenting, so a load started from one of the callbacks is not undone
    // afterwards. A presentation that fails costs the ad as well.
    useUp();
    AdStandIn::present(owner(),
                       {"Interstitial", sdk().pauseWhileFullScreen, [this] { opening.raise(); },
                        [this](AdStandIn::Outcome outcome) {
                            if (outcome == AdStandIn::Outcome::Failed)
                                Log::warning("UnitAdSdk: the interstitial could not be shown");
                            else
                                closed.raise();
                        }});
}

RewardedAd::RewardedAd(std::string unitId) : AdUnit(std::move(unitId), Format::Rewarded) {}

void RewardedAd::show() {
    if (retired()) return;
    // The caller hears of this through an event, whereas an interstitial that is not ready only
    // logs a warning.
    if (!isLoaded()) return failedToShow.raise("The ad is not ready to be shown");
    useUp();
    AdStandIn::present(owner(),
                       {"Rewarded video", sdk().pauseWhileFullScreen, [this] { opening.raise(); },
                        [this](AdStandIn::Outcome outcome) { ended(outcome); }});
}

// Failed raises failedToShow alone, Finished raises the reward and then closed, and any other
// outcome raises closed without a reward.
void RewardedAd::ended(AdStandIn::Outcome outcome) {
    if (outcome == AdStandIn::Outcome::Failed)
        return failedToShow.raise("The ad could not be shown");
    // Taken before the reward is raised: if the handler destroys this ad, the local copy can still
    // be asked, while a member could not be read.
    const AdStandIn::Owner self = owner();
    if (outcome == AdStandIn::Outcome::Finished) userEarnedReward.raise(Reward{"coins", 1});
    if (!self.expired()) closed.raise(); // the reward's handler may have replaced this ad
}

// ---- stand-in controls ----

namespace StandIn {
void setFillRate(Format format, float rate) {
    sdk().fillRates[static_cast<size_t>(format)] = rate;
}
float fillRate(Format format) {
    return sdk().fillRates[static_cast<size_t>(format)];
}
} // namespace StandIn

} // namespace rl::UnitAdSdk
