/*
 * Gathers the ad configuration when the component is created and passes it on to both networks.
 * Identifiers come from AdSettings, priorities and the promotion switch from RemoteConfig. The
 * priorities land in the world's Shared set, where AdsCaller reads them by position, so they
 * outlive this component.
 */
#include "ads/AdsIds.h"

#include "ads/AdNetworkClient.h"
#include "ads/AdSettings.h"
#include "ads/standins/PlacementAdService.h"
#include "ads/standins/RemoteConfig.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"

namespace rl {

AdsIds::Shared& AdsIds::shared() {
    return World::current().services.local<Shared>();
}

std::optional<int> AdsIds::AdPriority(int position) {
    const Shared& current = shared();
    switch (position) {
    case 0:
        return current.AdPriority0;
    case 1:
        return current.AdPriority1;
    case 2:
        return current.AdPriority2;
    case 3:
        return current.AdPriority3;
    case 4:
        return current.AdPriority4;
    default:
        return std::nullopt;
    }
}

void AdsIds::onCreate() {
    // Has to come first: both calls below pass on the identifiers it reads.
    readIdentifiers();
    readRemotePriorities();
    PlacementAdService::initialize(placementGameId, false);
    // Filled by position, so the order must match the fields of AdNetworkConfig; the identifiers
    // are all texts, and a swap would still compile.
    AdNetworkClient::Configure(
        {unitAppId, bannerUnitId, interstitialUnitId, rewardedUnitId, bannerPosition, bannerSize});
}

void AdsIds::readIdentifiers() {
    unitAppId = AdSettings::get(AdSettings::UnitAppId);
    bannerUnitId = AdSettings::get(AdSettings::BannerUnitId);
    interstitialUnitId = AdSettings::get(AdSettings::InterstitialUnitId);
    rewardedUnitId = AdSettings::get(AdSettings::RewardedUnitId);
    placementGameId = AdSettings::get(AdSettings::PlacementGameId);
}

void AdsIds::readRemotePriorities() {
    // Offline the defaults stand, whatever an earlier fetch brought.
    const bool online = AppInfo::networkReachable();
    if (online) RemoteConfig::fetch();
    const auto read = [online](const char* key, int defaultValue) {
        return online ? RemoteConfig::getInt(key, defaultValue) : defaultValue;
    };
    // A fresh Shared supplies the fallbacks, so the defaults are written down once, in the struct.
    // adsCount is left alone here and keeps its count if another AdsIds is created.
    const Shared defaults;
    Shared& current = shared();
    current.AdPriority0 = read("AdPriority0", defaults.AdPriority0);
    current.AdPriority1 = read("AdPriority1", defaults.AdPriority1);
    current.AdPriority2 = read("AdPriority2", defaults.AdPriority2);
    current.AdPriority3 = read("AdPriority3", defaults.AdPriority3);
    current.AdPriority4 = read("AdPriority4", defaults.AdPriority4);
    // Offline this is false outright, without asking RemoteConfig.
    current.CB_Promotion = online && RemoteConfig::getBool("CB_promotion", defaults.CB_Promotion);
}

void AdsIds::registerValues() {
    FieldTable<Shared>()
        .field("AdPriority0", &Shared::AdPriority0)
        .field("AdPriority1", &Shared::AdPriority1)
        .field("AdPriority2", &Shared::AdPriority2)
        .field("AdPriority3", &Shared::AdPriority3)
        .field("AdPriority4", &Shared::AdPriority4)
        .field("CB_Promotion", &Shared::CB_Promotion)
        .field("adsCount", &Shared::adsCount)
        .registerAs("AdsIds", []() -> Shared* {
            // Resolved on each access; without a world there is no object to read.
            World* world = World::currentOrNull();
            return world ? &world->services.local<Shared>() : nullptr;
        });
}

} // namespace rl
