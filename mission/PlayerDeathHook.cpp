/*
 * Subscribes to the vitals' death event while enabled and turns it into a failed mission: both
 * state flags are set before the failure sequence starts.
 */
#include "mission/PlayerDeathHook.h"

#include "fps/PlayerVitals.h"
#include "mission/GameController.h"
#include "mission/UiHelpers.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"

namespace rl {

void PlayerDeathHook::onEnable() {
    vitals_ = gameObject().getComponent<PlayerVitals>();
    if (!vitals_) return reportMissing("PlayerDeathHook: PlayerVitals on the player");
    listener_ = vitals_->died.add([] { PlayerDied(); });
}

void PlayerDeathHook::onDisable() {
    // An id of 0 stands for no subscription, as when onEnable found no vitals.
    if (vitals_ && listener_) vitals_->died.remove(listener_);
    listener_ = 0;
}

void PlayerDeathHook::PlayerDied() {
    GlobalConstant::isGameOver = true;
    GameStateHandler::Instance().levelFailedCalledFlag = true;
    if (GameController* game = GameController::Instance())
        game->startFailureSequence();
    else
        reportMissing("GameController");
}

} // namespace rl
