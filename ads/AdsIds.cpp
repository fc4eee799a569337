#include "ads/AdsIds.h"

#include "ads/AdNetworkClient.h"
#include "ads/AdSettings.h"
#include "ads/standins/PlacementAdService.h"
#include "ads/standins/RemoteConfig.h"
#include "engine/core/ValueRegistry.h"
#include "engine/platform/AppInfo.h"

namespace rl {

std::optional<int> AdsIds::AdPriority(int position) {
    switch (position) {
    case 0:
        return AdPriority0;
    case 1:
        return AdPriority1;
    case 2:
        return AdPriority2;
    case 3:
        return AdPriority3;
    case 4:
        return AdPriority4;
    default:
        return std::nullopt;
    }
}

void AdsIds::onCreate() {
    readIdentifiers();
    readRemotePriorities();
    PlacementAdService::initialize(placementGameId, false);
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
    AdPriority0 = read("AdPriority0", 0);
    AdPriority1 = read("AdPriority1", 1);
    AdPriority2 = read("AdPriority2", 2);
    AdPriority3 = read("AdPriority3", 3);
    AdPriority4 = read("AdPriority4", 4);
    CB_Promotion = online && RemoteConfig::getBool("CB_promotion", false);
}

void AdsIds::registerValues() {
    values().add("AdsIds.AdPriority0", variableAccess(AdPriority0));
    values().add("AdsIds.AdPriority1", variableAccess(AdPriority1));
    values().add("AdsIds.AdPriority2", variableAccess(AdPriority2));
    values().add("AdsIds.AdPriority3", variableAccess(AdPriority3));
    values().add("AdsIds.AdPriority4", variableAccess(AdPriority4));
    values().add("AdsIds.CB_Promotion", variableAccess(CB_Promotion));
    values().add("AdsIds.adsCount", variableAccess(adsCount));
}

void AdsIds::restoreStartValues() {
    AdPriority0 = 0;
    AdPriority1 = 1;
    AdPriority2 = 2;
    AdPriority3 = 3;
    AdPriority4 = 4;
    CB_Promotion = false;
    adsCount = 0;
}

} // namespace rl
