/*
 * Wires the separate parts of the game to a world and to the process. Scenes, services, the
 * language folder and the saved settings belong to one world and are set up by assembleGame; the
 * registered values and the ad and promotion settings take no world. The content folder is looked
 * up at the moment of each call, so a folder given on the command line must be set before
 * assembleGame and configureServices run.
 */
#include "content/Game.h"

#include "ads/AdServices.h"
#include "ads/WatchVideoStore.h"
#include "content/ContentPaths.h"
#include "content/scenes/AdsTestScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/MissionScene.h"
#include "content/scenes/PlayerRig.h"
#include "content/scenes/PromoWidgets.h"
#include "content/scenes/SplashScene.h"
#include "content/scenes/TerrainScene.h"
#include "content/scenes/TrainingScene.h"
#include "engine/audio/EspeakSpeech.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiValues.h"
#include "fps/LookControl.h"
#include "menus/ControlSettings.h"
#include "menus/DisplaySettings.h"
#include "menus/LevelSelectionController.h"
#include "menus/MenuValues.h"
#include "menus/SavedSettings.h"
#include "menus/Store.h"
#include "mission/GameController.h"
#include "mission/GamePlayKillPrediction.h"
#include "mission/GamePlayProgress.h"
#include "mission/LevelController.h"
#include "mission/MissionCoins.h"
#include "mission/MoneyCounterAdd.h"
#include "mission/StartMissionObjective.h"
#include "mission/TimeManager.h"
#include "mission/TrainingValues.h"
#include "npc/FinalShotFall.h"
#include "npc/NpcValues.h"
#include "npc/SoldiersHearShots.h"
#include "npc/SoldiersToKill.h"
#include "promo/PromoValues.h"
#include "state/MissionKitHooks.h"
#include "state/StateValues.h"
#include "weapons/ArrowObject.h"
#include "weapons/SmoothFollow.h"
#include "weapons/ThermalController.h"

namespace rl {

// In build order: the splash (0) loads the scene after it (1).
void registerScenes(World& world) {
    world.registerScene("Splash", buildSplashScene);
    world.registerScene("FPS_Menu", buildMenuScene);
    world.registerScene("GamePlay", buildMissionScene);
    // One builder factory serves all the terrain scenes: each name in TerrainNames is registered
    // with a builder bound to its environment, so a new entry there gets its scene without a
    // change here.
    for (const auto& [name, environment] : TerrainNames)
        world.registerScene(std::string(name), terrainSceneBuilder(environment));
    world.registerScene("Training", buildTrainingScene);
    world.registerScene("AdsTest", buildAdsTestScene);
}

void installServices(World& world) {
    // Each install pairs the interface that callers ask for, named first, with the class that
    // answers it in this world. Lower layers then need to know just the interface.
    world.services.install<ViewDistance, CameraViewDistance>();
    installMissionKitHooks(world);
    world.services.install<ShotAlarm, SoldiersHearShots>();
    world.services.install<CountedTargets, SoldiersToKill>();
    // The level's win test and mission controllers, or a GamePlay's where one runs the scene.
    world.services.install<KillPrediction, GamePlayKillPrediction>();
    world.services.install<MissionProgress, GamePlayProgress>();
    world.services.install<CoinsTaker, MissionCoins>();
    world.services.install<SlowMotion, TimeManagerSlowMotion>();
    world.services.install<FinalShotTarget, FinalShotFall>();
    world.services.install<VideoOfferCounter, VideoOffersOnScreen>();
    world.services.install<SpeechSynthesizer, EspeakSpeech>();
}

// Installs the services before the saved settings and controls are applied, so that code run by
// those last steps finds the world already equipped.
void assembleGame(World& world) {
    registerScenes(world);
    installServices(world);
    // The path is fixed here: a later setContentDir does not move the language folder of a world
    // already assembled.
    Localization::of(world).setFolder(contentDir() / "lang");
    followSavedSettings(world);
    loadSavedControls(world);
}

// Gathers the registrations of every layer in one place. A class with values of its own has to be
// added here, or scenarios and tools cannot reach them through this call.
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
    Store::registerValues();
    LevelSelectionController::registerValues();
    ArrowObject::registerValues();
    SmoothFollow::registerValues();
    ThermalController::registerValues();
    registerPromoValues();
    DisplaySettings::registerValues();
    registerTrainingValues();
}

// Both readers get the same config folder, resolved now through contentDir, so the override and
// the environment variable apply here as they do to the language files.
void configureServices() {
    configureAdServices(contentDir() / "config");
    configurePromotions(contentDir() / "config");
}

} // namespace rl
