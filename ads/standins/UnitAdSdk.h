#pragma once
// Stand-in for the unit-based mobile ad SDK: an application identifier, per-format unit
// identifiers, a banner view, an interstitial ad and a rewarded ad with the events the game
// listens to. Loads and shows go through the shared stand-in machinery (AdStandIn.h). The SDK's
// state (initialised, options, fill rates) is the current world's.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/standins/AdStandIn.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl::UnitAdSdk {

enum class AdPosition { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class AdSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard };
enum class Format { Banner, Interstitial, Rewarded };

// Every load takes a request; test devices get test ads.
struct AdRequest {
    std::vector<std::string> testDevices;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// Offered on platforms where a full-screen ad can hold the app: game time stops while it shows.
void setPauseAppWhileFullScreen(bool pause);
bool pausesAppWhileFullScreen();
// Loads fail until the SDK has been initialised with an application identifier.
void initialize(const std::string& appId);
bool isInitialized();

namespace detail {
// One ad unit's loading: its state, the pending stand-in load and the last request it took.
// A load still pending when the unit goes is dropped through the unit's life token, so a unit
// may outlive (or die with) the world's stand-in state in any order.
class AdUnit {
public:
    AdUnit(std::string unitId, Format format);
    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    const std::string& unitId() const { return unitId_; }
    void load(const AdRequest& request);
    bool isLoaded() const { return loaded_; }
    bool isLoading() const;
    const std::optional<AdRequest>& lastRequest() const { return lastRequest_; }
    // Stand-in control for tests and scenarios: loaded (or not) at once, any pending load
    // dropped. Raises the loaded event when it becomes loaded.
    void setLoadedNow(bool loaded);

protected:
    virtual void whenLoaded() = 0;
    virtual void whenLoadFailed(const std::string& error) = 0;
    // Shown ads are used up.
    void useUp() { loaded_ = false; }
    // Ends loads and callbacks; the object does nothing afterwards.
    void retire();
    bool retired() const { return !life_; }
    AdStandIn::Owner owner() const { return life_; }

private:
    void finishLoad(const AdStandIn::LoadResult& result);

    std::string unitId_;
    Format format_;
    bool loaded_ = false;
    AdStandIn::LoadId pendingLoad_ = 0;
    std::optional<AdRequest> lastRequest_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
} // namespace detail

// A banner at a screen edge (or the centre); shown once loaded, until hidden or destroyed.
class BannerView : public detail::AdUnit {
public:
    static constexpr int SortOrder = 900; // above the game's canvases, below full-screen ads
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView() override;

    void hide();
    void show();
    void destroy();
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // The banner's object once loaded; null before and after destroy.
    GameObject* view() const { return view_.get(); }
    bool isVisible() const { return view_ && view_->activeSelf(); }

    Event<> loaded;
    Event<const std::string&> failedToLoad;

private:
    void whenLoaded() override;
    void whenLoadFailed(const std::string& error) override;

    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
    Ref<GameObject> view_;
};

class InterstitialAd : public detail::AdUnit {
public:
    explicit InterstitialAd(std::string unitId);
    void show();
    void destroy() { retire(); }

    Event<> loaded;
    Event<const std::string&> failedToLoad;
    Event<> opening;
    Event<> closed;
    Event<> leavingApplication;

private:
    void whenLoaded() override { loaded.raise(); }
    void whenLoadFailed(const std::string& error) override { failedToLoad.raise(error); }
};

class RewardedAd : public detail::AdUnit {
public:
    explicit RewardedAd(std::string unitId);
    void show();
    void destroy() { retire(); }

    Event<> loaded;
    Event<const std::string&> failedToLoad;
    Event<> opening;
    Event<const std::string&> failedToShow;
    Event<const Reward&> userEarnedReward;
    Event<> closed;

private:
    void whenLoaded() override { loaded.raise(); }
    void whenLoadFailed(const std::string& error) override { failedToLoad.raise(error); }
    void ended(AdStandIn::Outcome outcome);
};

// Stand-in controls. A fresh world's SDK is not initialised, fills fully and has no pause option.
namespace StandIn {
void setFillRate(Format format, float rate); // 0..1, default 1
float fillRate(Format format);
} // namespace StandIn

} // namespace rl::UnitAdSdk
