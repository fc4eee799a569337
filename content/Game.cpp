#include "content/Game.h"

#include "ads/AdServices.h"
#include "content/ContentPaths.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/MissionScene.h"
#include "content/scenes/PlayerRig.h"
#include "content/scenes/SplashScene.h"
#include "content/scenes/TerrainScene.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiValues.h"
#include "fps/LookControl.h"
#include "menus/MenuValues.h"
#include "menus/SavedSettings.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "mission/MoneyCounterAdd.h"
#include "mission/StartMissionObjective.h"
#include "npc/NpcValues.h"
#include "state/SceneObjectsContainer.h"
#include "state/StateValues.h"

namespace rl {

// In build order: the splash (0) loads the scene after it (1).
void registerScenes(World& world) {
    world.registerScene("Splash", buildSplashScene);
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
    Localization::of(world).setFolder(contentDir() / "lang");
    followSavedSettings(world);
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
    registerMenuValues();
}

void configureServices() { configureAdServices(contentDir() / "config"); }

} // namespace rl
