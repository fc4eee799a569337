#pragma once
// Grants the reward of the code stored in GlobalConstant::watchVideo once a rewarded video has
// been watched to the end. The code stays stored until the next caller replaces it.
//
// Other subsystems are reached by operation name, so this library needs none of them:
// "Watch1Success" ... "Watch4Success" on the scene's WatchVideoStore, "HealPlayer" (the amount
// as the argument) on the player object, "UpdateCoins" (the amount) on the GameController.
namespace rl {

struct RewardData {
    static constexpr float HealthReward = 300.0f;
    static constexpr int GrenadeReward = 3;
    static constexpr int ItemVideoCoins = 1000;

    static void RewardedAdWatched();
};

} // namespace rl
