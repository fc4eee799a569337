/*
 * Keeps one live handler per world and publishes its fields as named values. The first handler to
 * claim the slot in onCreate holds it, lookups go through that slot, and onDestroy releases it.
 */
#include "state/GameStateHandler.h"

#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "state/ReportMissing.h"
#include "state/WorldInstance.h"

namespace rl {

GameStateHandler* GameStateHandler::Instance() {
    return WorldInstance<GameStateHandler>::get();
}

GameStateHandler* GameStateHandler::InstanceOrReport() {
    GameStateHandler* live = Instance();
    // Reporting does not create a handler: the caller still gets nullptr and must check for it.
    if (!live) reportMissing("GameStateHandler");
    return live;
}

void GameStateHandler::onCreate() {
    // A failed claim means another handler holds the slot, so this one removes itself.
    if (!WorldInstance<GameStateHandler>::claim(*this))
        world().destroy(this); // the first one made stays the instance
}

void GameStateHandler::onDestroy() {
    WorldInstance<GameStateHandler>::release(*this);
}

void GameStateHandler::registerValues() {
    // The names are separate literals, so renaming a member leaves its registered name unchanged.
    FieldTable<GameStateHandler>()
        .field("recoveryHealthPanelPopUpFlag", &GameStateHandler::recoveryHealthPanelPopUpFlag)
        .field("healthKitsAvailable", &GameStateHandler::healthKitsAvailable)
        .field("timeBombExplodedFlag", &GameStateHandler::timeBombExplodedFlag)
        .field("timeBombScreenTextTypingStartFlag",
               &GameStateHandler::timeBombScreenTextTypingStartFlag)
        .field("levelWinCalledFlag", &GameStateHandler::levelWinCalledFlag)
        .field("levelFailedCalledFlag", &GameStateHandler::levelFailedCalledFlag)
        .field("movedToNextPointFlag", &GameStateHandler::movedToNextPointFlag)
        .field("bodyPartHitted", &GameStateHandler::bodyPartHitted)
        .field("targetPositionForBullet", &GameStateHandler::targetPositionForBullet)
        .field("friendlyFireHits", &GameStateHandler::friendlyFireHits)
        .registerAs("GameStateHandler");
}

} // namespace rl
