/*
 * Picks the network for one rewarded video and passes a finished placement video on to RewardData.
 * Whoever wants a video gets the controller through Instance, stores the reward code first and
 * then calls ShowRewarded. Only the placement path pays through placementVideoEnded here.
 */
#include "ads/RewardedAdsController.h"

#include "ads/AdNetworkClient.h"
#include "ads/RewardData.h"
#include "ads/standins/PlacementAdService.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace rl {
namespace {

Ref<RewardedAdsController> g_instance;

void placementVideoEnded(PlacementAdService::ShowResult result) {
    switch (result) {
    case PlacementAdService::ShowResult::Failed:
        Log::error("The ad failed to be shown.");
        return;
    case PlacementAdService::ShowResult::Skipped:
        Log::warning("The ad was skipped before reaching the end.");
        return;
    case PlacementAdService::ShowResult::Finished:
        Log::info("The ad was successfully shown.");
        RewardData::RewardedAdWatched();
        return;
    }
}

} // namespace

RewardedAdsController* RewardedAdsController::Instance() {
    RewardedAdsController* live = g_instance.get();
    // Never one of another world.
    return live && &live->world() == World::currentOrNull() ? live : nullptr;
}

void RewardedAdsController::onCreate() {
    expose("ShowRewarded", [this] { return ShowRewarded(); });
    // A later controller still exposes ShowRewarded, but it neither replaces the instance nor
    // outlives its scene through this call.
    if (g_instance) return;
    g_instance = this;
    world().dontDestroyOnLoad(&gameObject());
}

void RewardedAdsController::onDestroy() {
    // A duplicate destroyed with its scene must leave the surviving instance registered, hence the
    // comparison.
    if (g_instance.get() == this) g_instance.reset();
}

bool RewardedAdsController::ShowRewarded() {
    // The unit network's own reward event pays for its video.
    if (AdNetworkClient::IsRewardedAdLoaded()) {
        AdNetworkClient::ShowRewardedVideoAd();
        return true;
    }
    // Reached only when the unit network has nothing loaded, so one call starts at most one video.
    if (PlacementAdService::isReady(RewardedPlacement)) {
        PlacementAdService::show(RewardedPlacement, {placementVideoEnded});
        return true;
    }
    return false;
}

} // namespace rl
