/*
 * Turns the stored reward code into a grant: health, grenades, coins or one more count for a video
 * offer. RewardedAdWatched only picks the branch; its helpers look up the world's services and the
 * scene container at the moment of the call. A missing player or panel is logged and the remaining
 * steps of that reward still run. The health, grenade and item rewards also hide their panel and
 * set the time scale back to 1, while an offer video leaves the clock alone.
 */
#include "ads/RewardData.h"

#include <string>

#include "ads/VideoRewardTakers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "state/Coins.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"
#include "state/SharedTypes.h"

namespace rl {
namespace {

// What the game installed on the live world to take a reward, if anything.
template <class Taker> Taker* installed() {
    // Null covers both no live world and no installed taker, so callers need a single check.
    World* world = World::currentOrNull();
    return world ? world->services.find<Taker>() : nullptr;
}

SceneObjectsContainer* container() {
    SceneObjectsContainer* found = SceneObjectsContainer::Instance();
    if (!found) Log::error("RewardData: there is no SceneObjectsContainer");
    return found;
}

void setShown(const Ref<GameObject>& object, bool shown, const char* name) {
    if (object)
        object->setActive(shown);
    else
        Log::error(std::string("RewardData: ") + name + " is missing");
}

void setTimeScale(float scale) {
    if (World* world = World::currentOrNull()) world->clock.timeScale = scale;
}

void rewardVideoOffer(int offer) {
    if (VideoOfferCounter* counter = installed<VideoOfferCounter>()) counter->offerWatched(offer);
}

void rewardHealth() {
    if (SceneObjectsContainer* c = container()) {
        if (!c->player)
            Log::error("RewardData: player is missing");
        else if (c->player->sendMessage("HealPlayer", RewardData::HealthReward) == 0)
            Log::error("RewardData: the player has no HealPlayer operation");
        setShown(c->ui.recoverHealthPannel, false, "recoverHealthPannel");
    }
    // Outside the container check, so the clock runs again even when the player or the panel could
    // not be found.
    setTimeScale(1.0f);
}

void rewardGrenades() {
    // The counter goes up by 3 before the container lookup, so the grant does not depend on the
    // panel being there.
    GlobalConstant::numOfGarnadUsed += RewardData::GrenadeReward;
    if (SceneObjectsContainer* c = container())
        setShown(c->ui.recoverGarnadePannel, false, "recoverGarnadePannel");
    setTimeScale(1.0f);
}

// A finished video always pays: without the mission's coin update the saved balance takes the
// coins directly (the on-screen balance then shows them at its next refresh).
void payCoins(int coins) {
    // An installed taker that answers false is treated like no taker: the call falls through to
    // the saved balance.
    if (CoinsTaker* taker = installed<CoinsTaker>(); taker && taker->takeCoins(coins)) return;
    Log::warning("RewardData: GameController.UpdateCoins is missing; the coins go to the saved "
                 "balance directly");
    addSavedCoins(coins);
}

void resumePlay(SceneObjectsContainer* c) {
    if (c) setShown(c->ui.playerControlsPanel, true, "playerControlsPanel");
    setTimeScale(1.0f);
    GlobalConstant::isPause = false;
}

void removeRewardItem(SceneObjectsContainer& c) {
    if (!c.lastMoneyBriefCaseCollided)
        return Log::error("RewardData: lastMoneyBriefCaseCollided is missing");
    destroy(c.lastMoneyBriefCaseCollided.get());
    // Emptied after the destroy, so a second item video without a new pickup logs an error instead
    // of destroying the same object again.
    c.lastMoneyBriefCaseCollided.reset();
}

void rewardItemVideo() {
    payCoins(RewardData::ItemVideoCoins);
    SceneObjectsContainer* c = container();
    if (c) setShown(c->ui.watchVideoToGetRewardPanel, false, "watchVideoToGetRewardPanel");
    resumePlay(c);
    if (c) removeRewardItem(*c);
}

} // namespace

void RewardData::RewardedAdWatched() {
    switch (const int code = GlobalConstant::watchVideo) {
    case RewardCode::VideoOffer1:
    case RewardCode::VideoOffer2:
    case RewardCode::VideoOffer3:
    case RewardCode::VideoOffer4:
        // The offer codes double as offer numbers: the code goes on unchanged to a counter that
        // expects 1 to 4.
        return rewardVideoOffer(code);
    case RewardCode::Health:
        return rewardHealth();
    case RewardCode::ThreeGrenades:
        return rewardGrenades();
    case RewardCode::ItemVideo:
        return rewardItemVideo(); // the item video; it pays after all
    default:
        return;
    }
}

} // namespace rl
