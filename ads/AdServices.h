#pragma once
// Start-up wiring of the ad services and their scenario values.
#include <filesystem>

namespace rl {

// Reads the shipped ad configuration from `configFolder` into the current world's ad services:
// "ads.json" gives the identifier
// defaults ("settings") and the stand-ins' load delay, countdown and fill rate ("standIn");
// "remote_config.json" is what the remote configuration serves.
void configureAdServices(const std::filesystem::path& configFolder);

// "ads.unitInterstitialReady", "ads.unitRewardedReady", "ads.placementReady" (settable: a
// network ready now, or empty from now on), "ads.nextResult" ("Finished", "Skipped",
// "Failed", or "" to let the player decide), "ads.showing", "ads.bannerVisible",
// "network.reachable", the AdsIds shared values (of the current world), the interstitials shown
// per network ("ads.unitInterstitialShown", "ads.placementShown"), "AdsCaller.<field>" and
// "AdsCaller.<location>.<field>", and "WatchVideoStore.<field>".
void registerAdValues();

} // namespace rl
