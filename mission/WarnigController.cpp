/*
 * Polls the player's hit points for the low-health panel and the global kill count for the kill
 * panel, which a timed sequence hides again.
 */
#include "mission/WarnigController.h"

#include <string>

#include "engine/core/ValueRegistry.h"
#include "engine/ui/Widgets.h"
#include "fps/PlayerVitals.h"
#include "state/GlobalConstant.h"

namespace rl {

void WarnigController::update() {
    if (wariningPannel && fpsPlayer)
        wariningPannel->setActive(fpsPlayer->hitPoints <= LowHitPoints);
    const int kills = GlobalConstant::animalsKilled;
    // tempCount is the last count shown: a rise from 2 to 4 between frames gives one flash reading
    // 4.
    if (kills > 0 && kills > tempCount) flashKills(kills);
}

void WarnigController::flashKills(int kills) {
    tempCount = kills;
    if (killCountText) killCountText->text = std::to_string(kills);
    if (!killPannel) return;
    killPannel->setActive(true);
    // Restarts the timer, so a kill during a flash gets its full 1.5 seconds.
    stopSequence("HideKillPanel");
    startSequence("HideKillPanel", hideKillPanel());
}

Sequence WarnigController::hideKillPanel() {
    co_await wait(KillFlashSeconds);
    if (killPannel) killPannel->setActive(false);
}

void WarnigController::registerValues() {
    FieldTable<WarnigController>()
        .field("tempCount", &WarnigController::tempCount)
        .registerAs("WarnigController");
}

} // namespace rl
