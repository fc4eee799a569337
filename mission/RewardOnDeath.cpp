/*
 * Exposes GiveReward by name and passes the object's own position and rotation to the kill reward
 * drop.
 */
#include "mission/RewardOnDeath.h"

#include "engine/core/GameObject.h"
#include "mission/Effects.h"

namespace rl {

void RewardOnDeath::onCreate() {
    expose("GiveReward", [this] { GiveReward(); });
}

void RewardOnDeath::GiveReward() {
    dropKillReward(transform().position(), transform().rotation());
}

} // namespace rl
