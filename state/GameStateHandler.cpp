#include "state/GameStateHandler.h"

#include "engine/core/Ref.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"

namespace rl {
namespace {
Ref<GameStateHandler> g_instance;
}

GameStateHandler& GameStateHandler::Instance() {
    if (GameStateHandler* live = g_instance.get(); live && !live->destroyRequested()) return *live;
    GameObject* object = World::current().createObject("GameStateHandler");
    return *object->addComponent<GameStateHandler>();
}

bool GameStateHandler::HasInstance() { return bool(g_instance); }

void GameStateHandler::onCreate() {
    if (GameStateHandler* live = g_instance.get(); live && live != this && !live->destroyRequested()) {
        world().destroy(this); // the first one made stays the instance
        return;
    }
    g_instance = this;
}

void GameStateHandler::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

void GameStateHandler::registerValues() {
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
        .registerAs("GameStateHandler");
}

} // namespace rl
