#include "content/Game.h"

#include "ads/AdServices.h"
#include "content/ContentPaths.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/MissionScene.h"
#include "content/scenes/PlayerRig.h"
#include "content/scenes/TerrainScene.h"
#include "fps/LookControl.h"
#include "mission/GameController.h"
#include "npc/NpcValues.h"
#include "mission/LevelController.h"
#include "mission/MoneyCounterAdd.h"
#include "mission/StartMissionObjective.h"
#include "menus/LevelSelectionController.h"
#include "menus/Store.h"
#include "state/SceneObjectsContainer.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiValues.h"
#include "state/StateValues.h"

namespace rl {

void registerScenes(World& world) {
    world.registerScene("FPS_Menu", buildMenuScene);
    world.registerScene("GamePlay", buildMissionScene);
    for (Biome biome : AllBiomes) world.registerScene(std::string(biomeName(biome)), terrainSceneBuilder(biome));
    SceneObjectsContainer::findControllers = [](SceneObjectsContainer& container) {
        container.levelController = World::current().findObjectOfType<LevelController>();
        container.gameController = World::current().findObjectOfType<GameController>();
    };
}

void installServices(World& world) {
    world.services.install<ViewDistance, CameraViewDistance>();
}

void assembleGame(World& world) {
    registerScenes(world);
    installServices(world);
}

void registerValues() {
    registerCoreValues();
    registerUiValues();
    registerStateValues();
    LevelController::registerValues();
    StartMissionObjective::registerValues();
    GameController::registerValues();
    MoneyCounterAdd::registerValues();
    registerPlayerRigValues();
    registerAdValues();
    registerNpcValues();
    Store::registerValues();
    LevelSelectionController::registerValues();
}

void configureServices() { configureAdServices(contentDir() / "config"); }

} // namespace rl
