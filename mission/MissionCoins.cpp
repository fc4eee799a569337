/*
 * Hands the coins to the game controller; false means no active one was there to take them.
 */
#include "mission/MissionCoins.h"

#include "mission/GameController.h"

namespace rl {

bool MissionCoins::takeCoins(int coins) {
    GameController* controller = GameController::Instance();
    if (!controller || !controller->isActiveAndEnabled()) return false;
    controller->UpdateCoins(coins);
    return true;
}

} // namespace rl
