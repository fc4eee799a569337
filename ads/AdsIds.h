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

    // Interstitial network choice for each step of the ad sequence.
    static inline int AdPriority0 = 0;
    static inline int AdPriority1 = 1;
    static inline int AdPriority2 = 2;
    static inline int AdPriority3 = 3;
    static inline int AdPriority4 = 4;
    // Remote promotion switch: stored only.
    static inline bool CB_Promotion = false;
    // Selection-screen interstitial attempts this run.
    static inline int adsCount = 0;

    // AdPriority0 ... AdPriority4 by position; nothing for any other position.
    static std::optional<int> AdPriority(int position);

    void onCreate() override;

    // "AdsIds.<static field>" for scenarios.
    static void registerValues();
    // The process-start values (tests that share a process).
    static void restoreStartValues();

private:
    void readIdentifiers();
    static void readRemotePriorities();
};

} // namespace rl
