/*
 * Connects the player's vitals to the mission while enabled, through two subscriptions: damage
 * leads to the direction arrow, death to the failure flags and then the failure sequence. Both ids
 * are kept so that onDisable can remove them.
 */
#include "mission/PlayerVitalsHooks.h"

#include "fps/PlayerVitals.h"
#include "mission/GameController.h"
#include "mission/IndicatorDamage.h"
#include "mission/UiHelpers.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"

namespace rl {

void PlayerVitalsHooks::onEnable() {
    vitals_ = gameObject().getComponent<PlayerVitals>();
    if (!vitals_) return reportMissing("PlayerVitalsHooks: PlayerVitals on the player");
    // The listener captures this component, so it must be removed before the component goes away;
    // the damage amount is ignored.
    damagedListener_ =
        vitals_->damaged.add([this](float, Transform* attacker) { PlayerHurt(attacker); });
    diedListener_ = vitals_->died.add([] { PlayerDied(); });
}

void PlayerVitalsHooks::onDisable() {
    if (!vitals_) return;
    vitals_->damaged.remove(damagedListener_);
    vitals_->died.remove(diedListener_);
    damagedListener_ = diedListener_ = 0;
}

// Damage without an attacker shows no arrow either. Hit points exactly at DeathBelow still count
// as survived.
void PlayerVitalsHooks::PlayerHurt(Transform* attacker) const {
    // Raised before the death: a fatal hit shows no arrow.
    if (!attacker || !vitals_ || vitals_->hitPoints < PlayerVitals::DeathBelow) return;
    if (IndicatorDamage* indicator = IndicatorDamage::instance())
        indicator->indicatorArrow(*attacker);
}

void PlayerVitalsHooks::PlayerDied() {
    GlobalConstant::isGameOver = true;
    if (GameStateHandler* state = GameStateHandler::InstanceOrReport())
        state->levelFailedCalledFlag = true;
    if (GameController* game = GameController::Instance())
        game->startFailureSequence();
    else
        reportMissing("GameController");
}

} // namespace rl
