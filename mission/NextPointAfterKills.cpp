/*
 * Polls the kill count on each update and asks the GameController for the move once, unless a
 * move, a win or a failure is already flagged.
 */
#include "mission/NextPointAfterKills.h"

#include "mission/GameController.h"
#include "mission/UiHelpers.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"

namespace rl {

void NextPointAfterKills::update() {
    if (GlobalConstant::animalsKilled < kills) return;
    const GameStateHandler* state = GameStateHandler::InstanceOrReport();
    if (!state || state->movedToNextPointFlag || state->levelWinCalledFlag ||
        state->levelFailedCalledFlag)
        return;
    GameController* game = GameController::Instance();
    if (!game) return reportMissing("GameController");
    game->MoveToNextPoint();
    // Ends the polling after the request; without a GameController the component stays enabled and
    // tries again.
    setEnabled(false);
}

} // namespace rl
