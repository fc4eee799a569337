/*
 * Decides which network is asked for an interstitial and shows one if it is ready. Enabling the
 * component runs locationRule, which picks a fixed attempt for its location; AdSequence instead
 * walks the priorities held by AdsIds, with `count` as its position. Both ways end in showIfReady,
 * which takes a ready/show pair for one network. The attempts run inside guarded, so exceptions
 * end in the log.
 */
#include "ads/AdsCaller.h"

#include <exception>
#include <optional>

#include "ads/AdNetworkClient.h"
#include "ads/AdsIds.h"
#include "ads/standins/PlacementAdService.h"
#include "ads/standins/UnitAdSdk.h"
#include "engine/core/Log.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"

namespace rl {
namespace {

constexpr int LastPosition = 4;

// An ad that goes wrong never stops the game: the error is logged and play goes on.
template <class F> void guarded(const char* operation, F&& body) {
    // Guards nest when the sequence moves on; the innermost one catches, so the outer calls return
    // normally.
    try {
        body();
    } catch (const std::exception& e) {
        Log::error(std::string("AdsCaller.") + operation + ": " + e.what());
    } catch (...) {
        Log::error(std::string("AdsCaller.") + operation + ": unknown error");
    }
}

// The unit network would hold the game while its ad is up; over a panel that would stop what
// the panel runs (the end sequence, the coin count-up), so these ads leave the game's time alone.
class GameTimeRuns {
public:
    // Remembers the earlier setting instead of assuming true, so the destructor puts back exactly
    // what it found, also when showing throws.
    GameTimeRuns() : held_(UnitAdSdk::pausesAppWhileFullScreen()) {
        UnitAdSdk::setPauseAppWhileFullScreen(false);
    }
    ~GameTimeRuns() { UnitAdSdk::setPauseAppWhileFullScreen(held_); }
    GameTimeRuns(const GameTimeRuns&) = delete;
    GameTimeRuns& operator=(const GameTimeRuns&) = delete;

private:
    bool held_;
};

bool unitReady() {
    return AdNetworkClient::IsInterstitialReady();
}
void showUnit() {
    // Counted before the call, so the figure means ads asked for, even if showing then fails.
    ++AdsCaller::shown().unitInterstitial;
    // Needs its name: an unnamed temporary would restore the setting before the ad is shown.
    const GameTimeRuns running;
    AdNetworkClient::ShowInterstitial();
}
bool placementReady() {
    return PlacementAdService::isReady();
}
void showPlacement() {
    ++AdsCaller::shown().placement;
    PlacementAdService::show();
}

bool showIfReady(bool (*ready)(), void (*show)()) {
    if (!ready()) return false;
    show();
    return true;
}

} // namespace

AdsCaller::Shown& AdsCaller::shown() {
    return World::current().services.local<Shown>();
}

void AdsCaller::onCreate() {
    expose("AdSequence", [this] { AdSequence(); });
    expose("AdCallMnager", [this](const Value& adnum) { AdCallMnager(adnum.asInt()); });
    expose("TryUnitInterstitial", [this] { TryUnitInterstitial(); });
    expose("TryPlacementInterstitial", [this] { TryPlacementInterstitial(); });
    expose("ShowMainMenuAd", [this] { ShowMainMenuAd(); });
    expose("ShowSelectionAd", [this] { ShowSelectionAd(); });
    expose("ShowPauseAd", [this] { ShowPauseAd(); });
    expose("ShowGameEndAd", [this] { ShowGameEndAd(); });
}

void AdsCaller::onEnable() {
    guarded("OnEnable", [this] { locationRule(); });
}

void AdsCaller::locationRule() {
    // Offline nothing happens at all, so a selection screen opened then does not raise adsCount
    // either.
    if (!AppInfo::networkReachable()) return;
    switch (adLocation) {
    case AdLocation::MainMenu:
        // Nothing until the level selection has been seen once this run.
        if (AdsIds::shared().adsCount > 0) ShowMainMenuAd();
        return;
    case AdLocation::Selection:
        // Counts the visit whether or not an ad appears. The first main menu sees 0 and stays
        // quiet; after one selection screen it sees 1 and makes its attempt.
        ++AdsIds::shared().adsCount;
        return ShowSelectionAd();
    case AdLocation::Pause:
        return ShowPauseAd();
    case AdLocation::GameEnd:
        return ShowGameEndAd();
    }
}

void AdsCaller::AdSequence() {
    guarded("AdSequence", [this] {
        // A position outside 0 to 4 has no priority, which ends the pass quietly.
        if (const std::optional<int> priority = AdsIds::AdPriority(count)) AdCallMnager(*priority);
    });
}

void AdsCaller::AdCallMnager(int adnum) {
    guarded("AdCallMnager", [this, adnum] {
        switch (adnum) {
        case 0:
        case 1:
        case 3:
            return TryUnitInterstitial();
        case 2:
            return TryPlacementInterstitial();
        default:
            return;
        }
    });
}

void AdsCaller::TryUnitInterstitial() {
    guarded("TryUnitInterstitial", [this] { tryNetwork(unitReady, showUnit); });
}

void AdsCaller::TryPlacementInterstitial() {
    guarded("TryPlacementInterstitial", [this] { tryNetwork(placementReady, showPlacement); });
}

// A success starts the next pass from the first position; a miss moves on to the next one.
void AdsCaller::tryNetwork(bool (*ready)(), void (*show)()) {
    // With the default priorities and `count` 0, two misses on the unit network move it to 1 and
    // then 2, where priority 2 picks the placement service; if that shows, `count` returns to 0.
    // AdSequence and this method call each other, and the check on LastPosition bounds the
    // recursion to five attempts.
    if (showIfReady(ready, show)) {
        count = 0;
        return;
    }
    if (count >= LastPosition) return;
    ++count;
    AdSequence();
}

void AdsCaller::ShowMainMenuAd() {
    guarded("ShowMainMenuAd", [] { showIfReady(unitReady, showUnit); });
}

void AdsCaller::ShowSelectionAd() {
    guarded("ShowSelectionAd", [] { showIfReady(unitReady, showUnit); });
}

void AdsCaller::ShowPauseAd() {
    guarded("ShowPauseAd", [] { showIfReady(placementReady, showPlacement); });
}

void AdsCaller::ShowGameEndAd() {
    guarded("ShowGameEndAd", [] {
        // The placement service is asked only when the unit network has nothing loaded, so at most
        // one ad is shown. That miss has also made the unit network request a new ad.
        if (!showIfReady(unitReady, showUnit)) showIfReady(placementReady, showPlacement);
    });
}

void AdsCaller::registerValues() {
    FieldTable<AdsCaller> fields;
    fields.field("adLocation", &AdsCaller::adLocation).field("count", &AdsCaller::count);
    fields.registerAs("AdsCaller");
    // The bound and the LocationNames index both rely on GameEnd being the last location and on
    // names in enum order.
    for (int location = 0; location <= static_cast<int>(AdLocation::GameEnd); ++location)
        fields.registerAs(std::string("AdsCaller.") + LocationNames[location],
                          [location]() -> AdsCaller* {
                              // Searched on each access, so the value follows scene and world
                              // changes; the first caller with that location wins.
                              World* world = World::currentOrNull();
                              if (!world) return nullptr;
                              for (AdsCaller* caller : world->findObjectsOfType<AdsCaller>(true))
                                  if (static_cast<int>(caller->adLocation) == location)
                                      return caller;
                              return nullptr;
                          });
}

} // namespace rl
