#pragma once
// A world with fresh ad services (a new world starts them fresh): in-memory settings holding the
// identifiers, short stand-in delays, and helpers to start the ads and drive the overlay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "ads/AdNetworkClient.h"
#include "ads/AdSettings.h"
#include "ads/AdsIds.h"
#include "ads/RewardedAdsController.h"
#include "ads/standins/AdOverlay.h"
#include "ads/standins/AdStandIn.h"
#include "ads/standins/PlacementAdService.h"
#include "ads/standins/RemoteConfig.h"
#include "ads/standins/UnitAdSdk.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Widgets.h"
#include "state/GlobalConstant.h"

namespace rl::test {

inline constexpr const char* TestDevice = "314159265358979";

struct AdsFixture : ::testing::Test {
    static constexpr float Frame = 1.0f / 60.0f;

    AdsFixture() {
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        AdStandIn::tuning() = {0.5f, 1.0f};
        const std::pair<const char*, const char*> identifiers[] = {
            {AdSettings::UnitAppId, "app-7"},
            {AdSettings::BannerUnitId, "banner-7"},
            {AdSettings::InterstitialUnitId, "interstitial-7"},
            {AdSettings::RewardedUnitId, "rewarded-7"},
            {AdSettings::PlacementGameId, "game-7"},
            {AdSettings::TestDeviceId, TestDevice}};
        for (const auto& [key, value] : identifiers)
            AdSettings::setDefault(key, value);
    }
    ~AdsFixture() override { Settings::use(nullptr); }

    // The configuration, the client and the controller on one object, as the first scene has
    // them; runs the first frame so the client starts.
    GameObject& startAds(BannerPosition position = BannerPosition::Bottom,
                         BannerSize size = BannerSize::SmartBanner) {
        GameObject* ads = world.createObject("Ads");
        ads->addComponent<AdsIds>(position, size);
        ads->addComponent<AdNetworkClient>();
        ads->addComponent<RewardedAdsController>();
        step();
        return *ads;
    }
    void startAdsLoaded() {
        startAds();
        AdStandIn::completePendingLoads();
    }

    void step(int frames = 1) { world.runFrames(frames, Frame); }
    // Real time past the overlay's countdown.
    void waitOutCountdown() {
        step(static_cast<int>(AdStandIn::tuning().countdownSeconds / Frame) + 2);
    }
    bool pressClose() {
        Button* close = findPressableButton(world, AdOverlay::CloseButtonName);
        return close && close->press();
    }

    // A path in the temporary folder, removed (with anything under it) after the test.
    std::filesystem::path tempPath(const std::string& name) {
        const auto path = std::filesystem::temp_directory_path() /
                          ("ridgeline_ads_" + std::to_string(::getpid()) + "_" + name);
        written.push_back(path);
        return path;
    }
    std::filesystem::path writeFile(const std::string& name, const std::string& text) {
        const auto path = tempPath(name);
        std::ofstream(path) << text;
        return path;
    }

    World world;
    CapturingSink log;
    std::vector<std::filesystem::path> written;

protected:
    void TearDown() override {
        for (const auto& path : written)
            std::filesystem::remove_all(path);
    }
};

} // namespace rl::test
