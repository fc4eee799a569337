#pragma once
// The ad configuration, made in the first scene: reads the interstitial priorities and the
// promotion switch from the remote configuration (when online), starts the placement service
// and hands the unit network's identifiers and banner layout to AdNetworkClient, whose start
// comes after this component's creation.
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace rl {

enum class BannerPosition { Bottom = 0, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class BannerSize { Banner = 0, SmartBanner, MediumRectangle, IABBanner, Leaderboard };

class AdsIds : public Component {
public:
    AdsIds() = default;
    // The banner layout is scene data; it has to be known at creation.
    AdsIds(BannerPosition position, BannerSize size) : bannerPosition(position), bannerSize(size) {}

    // Identifiers, read from the ad settings at creation.
    std::string unitAppId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string placementGameId;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    BannerSize bannerSize = BannerSize::SmartBanner;

    // The ad values the game shares, one set per world: written at creation from the remote
    // configuration, read by the ad sequence and the selection screen.
    struct Shared {
        // Interstitial network choice for each step of the ad sequence.
        int AdPriority0 = 0;
        int AdPriority1 = 1;
        int AdPriority2 = 2;
        int AdPriority3 = 3;
        int AdPriority4 = 4;
        // Remote promotion switch: stored only.
        bool CB_Promotion = false;
        // Selection-screen interstitial attempts this run.
        int adsCount = 0;
    };
    // The current world's.
    static Shared& shared();

    // AdPriority0 ... AdPriority4 by position; nothing for any other position.
    static std::optional<int> AdPriority(int position);

    void onCreate() override;

    // "AdsIds.<shared field>" for scenarios, read from the current world.
    static void registerValues();

private:
    void readIdentifiers();
    static void readRemotePriorities();
};

} // namespace rl
