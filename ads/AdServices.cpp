/*
 * Loads the shipped ad configuration into the current world and publishes the ad state as named
 * values that scenarios can read and, in part, set. configureAdServices has to run before AdsIds
 * is created, since AdsIds reads the setting defaults and fetches the remote configuration at
 * creation. Bad entries are logged with their place in the file and skipped, so the rest still
 * applies. The ValueAccess helpers pair a getter with a setter that answers false when it refuses
 * a value.
 */
#include "ads/AdServices.h"

#include <string>

#include "ads/AdNetworkClient.h"
#include "ads/AdSettings.h"
#include "ads/AdsCaller.h"
#include "ads/AdsIds.h"
#include "ads/WatchVideoStore.h"
#include "ads/standins/AdStandIn.h"
#include "ads/standins/JsonFile.h"
#include "ads/standins/PlacementAdService.h"
#include "ads/standins/RemoteConfig.h"
#include "ads/standins/UnitAdSdk.h"
#include "engine/core/Log.h"
#include "engine/core/ValueRegistry.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/JsonText.h"

namespace rl {
namespace {

using Json = nlohmann::json;

// Keys are not compared with AdSettings::AllKeys, so a misspelt one is stored without complaint
// and simply never looked up. An entry that is not a text is skipped and the loop goes on.
void readSettingDefaults(const Json& settings, const std::string& file) {
    for (const auto& [key, value] : settings.items()) {
        if (value.is_string())
            AdSettings::setDefault(key, value.get<std::string>());
        else
            Log::error(file + ": at /settings/" + key + ": expected a text");
    }
}

// A number from `lo` to `hi`; anything else is logged and leaves `out` as it was.
void readNumber(const Json& section, const char* key, float& out, const std::string& file,
                double lo, double hi) {
    // A missing key is no error: the caller's current value stands. A fillRate of 1.5 against the
    // range 0 to 1, by contrast, is logged with that range and also changes nothing.
    auto it = section.find(key);
    if (it == section.end()) return;
    const std::string at = file + ": at /standIn/" + key + ": expected a number";
    if (!it->is_number())
        Log::error(at);
    else if (const auto number = numberIn(*it, lo, hi))
        out = static_cast<float>(*number);
    else
        Log::error(at + " " + describeRange(lo, hi));
}

void readStandInTuning(const Json& standIn, const std::string& file) {
    constexpr double MaxSeconds = 600;
    AdStandIn::Tuning& tuning = AdStandIn::tuning();
    readNumber(standIn, "loadDelaySeconds", tuning.loadDelaySeconds, file, 0, MaxSeconds);
    readNumber(standIn, "countdownSeconds", tuning.countdownSeconds, file, 0, MaxSeconds);
    // One rate serves all three unit formats and the placement service. Without the key, the
    // interstitial's present rate is what gets written to all of them.
    float fill = UnitAdSdk::StandIn::fillRate(UnitAdSdk::Format::Interstitial);
    readNumber(standIn, "fillRate", fill, file, 0, 1);
    for (auto format :
         {UnitAdSdk::Format::Banner, UnitAdSdk::Format::Interstitial, UnitAdSdk::Format::Rewarded})
        UnitAdSdk::StandIn::setFillRate(format, fill);
    PlacementAdService::StandIn::setFillRate(fill);
}

void section(const Json& root, const char* name, const std::string& file,
             void (*read)(const Json&, const std::string&)) {
    // A missing section is fine and skipped in silence. The readers look entries up by key, so
    // they are only handed objects.
    auto it = root.find(name);
    if (it == root.end()) return;
    if (it->is_object())
        read(*it, file);
    else
        Log::error(file + ": at /" + name + ": expected an object");
}

// Readiness is the network's state; setting it makes that network ready now (full fill) or
// leaves it without ads from now on (no fill).
template <class Ad>
ValueAccess unitReadiness(UnitAdSdk::Format format, Ad* (*current)(), void (*make)()) {
    // Reads through the plain accessor passed as `current`; IsInterstitialReady would request a
    // new ad merely by being asked.
    return {[current] { return Value(current() && current()->isLoaded()); },
            [format, current, make](const Value& v) {
                if (!v.isBool() && !v.isNumber()) return false;
                const bool ready = v.asBool();
                // The rate is set before `make`, because `make` starts a load that should already
                // find the new rate. It also outlasts this call: after a false, ads requested
                // later get no fill either.
                UnitAdSdk::StandIn::setFillRate(format, ready ? 1.0f : 0.0f);
                if (ready && !current()) make();
                // Asked again because `make` may just have filled the slot. This sets the state
                // directly, without waiting for a load to finish.
                if (current()) current()->setLoadedNow(ready);
                return true;
            }};
}

ValueAccess boolSwitch(bool (*get)(), void (*set)(bool)) {
    return {[get] { return Value(get()); },
            [set](const Value& v) {
                // A text is refused before `set` is called, so the switch keeps its state.
                if (!v.isBool() && !v.isNumber()) return false;
                set(v.asBool());
                return true;
            }};
}

ValueAccess nextResultAccess() {
    return {[] {
                const auto outcome = AdStandIn::nextOutcome();
                return Value(outcome ? AdStandIn::outcomeName(*outcome) : "");
            },
            [](const Value& v) {
                if (!v.isString()) return false;
                // An empty text removes the forced outcome and counts as success, whereas an
                // unknown name answers false.
                if (v.asString().empty()) {
                    AdStandIn::setNextOutcome(std::nullopt);
                    return true;
                }
                const auto outcome = AdStandIn::parseOutcome(v.asString());
                // An unknown name leaves an outcome forced earlier in place.
                if (outcome) AdStandIn::setNextOutcome(outcome);
                return outcome.has_value();
            }};
}

} // namespace

void configureAdServices(const std::filesystem::path& configFolder) {
    const std::filesystem::path file = configFolder / "ads.json";
    // If the file gives no object, both sections are skipped, but the remote configuration still
    // gets its source below.
    if (const auto root = readJsonObjectFile(file)) {
        section(*root, "settings", file.string(), readSettingDefaults);
        section(*root, "standIn", file.string(), readStandInTuning);
    }
    // Only names the source here; the fetch comes from AdsIds, and only when the network is
    // reachable.
    RemoteConfig::setSourceFile(configFolder / "remote_config.json");
}

void registerAdValues() {
    AdsIds::registerValues();
    AdsCaller::registerValues();
    WatchVideoStore::registerValues();
    // The null second member means there is no setter: the counters are changed only by AdsCaller
    // when it shows an ad.
    values().add("ads.unitInterstitialShown",
                 {[] { return Value(AdsCaller::shown().unitInterstitial); }, nullptr});
    values().add("ads.placementShown",
                 {[] { return Value(AdsCaller::shown().placement); }, nullptr});
    values().add("ads.unitInterstitialReady",
                 unitReadiness(UnitAdSdk::Format::Interstitial, &AdNetworkClient::Interstitial,
                               &AdNetworkClient::RequestInterstitial));
    values().add("ads.unitRewardedReady",
                 unitReadiness(UnitAdSdk::Format::Rewarded, &AdNetworkClient::Rewarded,
                               &AdNetworkClient::CreateAndLoadRewardedAd));
    values().add("ads.placementReady", boolSwitch(&PlacementAdService::StandIn::allReady,
                                                  &PlacementAdService::StandIn::setReady));
    values().add("ads.nextResult", nextResultAccess());
    values().add("ads.showing", {[] { return Value(AdStandIn::isShowing()); }, nullptr});
    values().add("ads.bannerVisible", {[] {
                                           const auto* banner = AdNetworkClient::Banner();
                                           // No banner yet reads as false, the same as a hidden
                                           // one.
                                           return Value(banner && banner->isVisible());
                                       },
                                       nullptr});
    values().add("network.reachable",
                 boolSwitch(&AppInfo::networkReachable, &AppInfo::setNetworkReachable));
}

} // namespace rl
