#pragma once
// The ad identifiers are settings: each is read from the settings store under its key, and a
// key the store does not hold falls back to the default shipped with the game's configuration.
// The defaults are the current world's: the configuration is read into the world it runs.
#include <string>
#include <string_view>

namespace rl::AdSettings {

inline constexpr const char* UnitAppId = "ads.unitAppId";
inline constexpr const char* BannerUnitId = "ads.bannerUnitId";
inline constexpr const char* InterstitialUnitId = "ads.interstitialUnitId";
inline constexpr const char* RewardedUnitId = "ads.rewardedUnitId";
inline constexpr const char* PlacementGameId = "ads.placementGameId";
inline constexpr const char* TestDeviceId = "ads.testDeviceId"; // 15 decimal digits

inline constexpr const char* AllKeys[] = {UnitAppId,      BannerUnitId,    InterstitialUnitId,
                                          RewardedUnitId, PlacementGameId, TestDeviceId};

void setDefault(const std::string& key, std::string value);
// The stored text, else the default, else empty.
std::string get(const std::string& key);

// A test-device identifier the ad network accepts.
bool isTestDeviceId(std::string_view id);

// Forgets the current world's defaults.
void reset();

} // namespace rl::AdSettings
