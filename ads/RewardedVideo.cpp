/*
 * Offers the placement service's rewarded video without needing a controller in the scene. The
 * caller stores the reward code beforehand, because the callback reads it through RewardData only
 * when the video has finished.
 */
#include "ads/RewardedVideo.h"

#include "ads/RewardData.h"
#include "ads/standins/PlacementAdService.h"
#include "engine/core/Log.h"

namespace rl {

bool showRewardedVideo() {
    using namespace PlacementAdService;
    if (!isReady(RewardedPlacement)) return false;
    show(RewardedPlacement, {[](ShowResult result) {
             switch (result) {
             case ShowResult::Failed:
                 Log::error("The ad failed to be shown.");
                 break;
             case ShowResult::Skipped:
                 Log::warning("The ad was skipped before reaching the end.");
                 break;
             case ShowResult::Finished:
                 RewardData::RewardedAdWatched();
                 Log::info("The ad was successfully shown.");
                 break;
             }
         }});
    // True means the request was handed over; a skipped or failed video still returns true here
    // and pays nothing.
    return true;
}

} // namespace rl
