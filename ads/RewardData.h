#pragma once
// Grants the reward of the code stored in GlobalConstant::watchVideo once a rewarded video has
// been watched to the end. The code stays stored until the next caller replaces it.
//
// The player heals through its "HealPlayer" operation (the amount as the argument); coins and
// offer counts go to the takers the game installed (VideoRewardTakers.h).
namespace rl {

struct RewardData {
    static constexpr float HealthReward = 300.0f;
    static constexpr int GrenadeReward = 3;
    static constexpr int ItemVideoCoins = 1000;

    static void RewardedAdWatched();
};

} // namespace rl
