#pragma once
// Types every subsystem of the game shares. The body parts and the object layers are the
// kit's, shared from there.
#include "fps/BodyPart.h"
#include "fps/GameLayers.h"

namespace rl {

// The result of the win test and of its prediction.
enum class ActionType { LevelCompleted = 0, MoveToNextPoint = 1, NoAction = 2, LevelFail = 3 };

// A soldier's kind of behaviour.
enum class AIType { SeeAndRun = 0, SeeAndAttack = 1, Zombie = 2, ShooterAi = 3 };

// What a watched rewarded video pays (the values of GlobalConstant::watchVideo).
namespace RewardCode {
inline constexpr int VideoOffer1 = 1;
inline constexpr int VideoOffer2 = 2;
inline constexpr int VideoOffer3 = 3;
inline constexpr int VideoOffer4 = 4;
inline constexpr int Health = 5;
inline constexpr int ThreeGrenades = 6;
inline constexpr int ItemVideo = 7; // the video of a pickup item: pays 1000 coins
} // namespace RewardCode

} // namespace rl
