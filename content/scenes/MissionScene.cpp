/*
 * Builds the mission's world in code and hands the pieces around through one
 * SceneObjectsContainer. buildMissionStage adds the shared services, then lets each builder store
 * what it made in that container or read what an earlier one left there, so the order of the calls
 * matters. The player comes before the HUD, and the HUD before the steps that attach to its
 * widgets. buildMissionScene puts the GameController on top of the finished stage.
 */
#include "content/scenes/MissionScene.h"

#include "content/ContentPaths.h"
#include "content/characters/Characters.h"
#include "content/levels/LevelFiles.h"
#include "content/levels/LevelTemplate.h"
#include "content/scenes/BombScreen.h"
#include "content/scenes/FinalShotRig.h"
#include "content/scenes/Instructions.h"
#include "content/scenes/MissionHud.h"
#include "content/scenes/PlayerRig.h"
#include "content/scenes/SceneParts.h"
#include "content/scenes/ThermalVision.h"
#include "content/scenes/TouchControls.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "fps/LookControl.h"
#include "fps/PlayerBody.h"
#include "fps/PlayerVitals.h"
#include "mission/GameController.h"
#include "mission/PlayerVitalsHooks.h"
#include "mission/StartMissionObjective.h"
#include "npc/PlayerDead.h"
#include "props/FollowTarget.h"
#include "state/GameStateHandler.h"
#include "state/SceneObjectsContainer.h"

namespace rl {
namespace {

// Must run before the builders that read container.player. The player and FpsMain fields both
// point to the same body, while the listener and the look control sit on the eye.
void buildPlayer(World& world, SceneObjectsContainer& container) {
    const PlayerBody body = buildPlayerBody(world);
    GameObject* player = body.player;
    GameObject* eye = body.eye;
    body.capsule->setRadius(0.35f);
    eye->addComponent<AudioListener>();
    auto* look = eye->addComponent<LookControl>();
    look->minimumX = -360;
    look->maximumX = 360;
    player->addComponent<PlayerDead>();
    container.player = player;
    container.FpsMain = player;
    container.playerCameraSmoothMouseLookScript = look;
}

// The camera object starts inactive, with the inversion's fade at 0 and the see-through effect
// disabled. The container keeps a reference to each of the three components so that other code can
// drive them.
void buildBriefingCamera(World& world, SceneObjectsContainer& container) {
    GameObject* camera = world.createObject("ObjectiveCamera", nullptr, false);
    auto* view = camera->addComponent<Camera>();
    view->depth = 1; // over the player's view while the briefing runs
    view->fieldOfView = 50;
    auto* follow = camera->addComponent<FollowTarget>();
    follow->startcamera = camera;
    follow->speed = 0.25f;
    auto* invert = camera->addComponent<ColorInvertFilter>();
    invert->fade = 0;
    auto* seeThrough = camera->addComponent<SeeThroughEffect>();
    seeThrough->setEnabled(false);
    container.objectiveFollowCamera = follow;
    container.objectiveCameraFilterScript = invert;
    container.objectCameraSeeThrough = seeThrough;
}

std::shared_ptr<TemplatesContainer> missionTemplates() {
    auto templates = std::make_shared<TemplatesContainer>();
    templates->templateName = "Missions";
    for (const LevelParseResult& level : readLevelFiles(contentDir() / "levels"))
        templates->levels.push_back(levelTemplate(level));
    // Called after the loop, so it receives a container that already holds one template for each
    // level read from the files.
    addMissionTemplates(*templates);
    return templates;
}

// The ammunition count hides with the rest of the HUD: in the briefing and on the end panels.
void showAmmoWithTheHud(SceneObjectsContainer& container) {
    // The player is used without a check, so buildPlayer must have run. The HUD field is filled
    // when buildMissionHud binds its widgets by name. If the vitals, the ammo canvas or the HUD is
    // missing, the count stays under its present parent.
    auto* vitals = container.player->getComponent<PlayerVitals>();
    if (vitals && vitals->ammoCanvas && container.ui.gamePlayHud)
        vitals->ammoCanvas->transform().setParent(&container.ui.gamePlayHud->transform(), false);
}

} // namespace

// The returned reference is to a component on the registry object, so it is good only while that
// object exists.
SceneObjectsContainer& buildMissionStage(World& world) {
    addGameData(world);
    addAdServices(world);
    SoundManager* sounds = addSoundManager(world);
    // The mission's music runs under the terrain's ambience from the briefing on; the
    // controller sets its level at the mission start.
    sounds->bgSoundSource->clip = sounds::battleMusic();
    sounds->bgSoundSource->play();
    world.createObject("GameStateHandler")->addComponent<GameStateHandler>();

    // Kept inactive while the builders fill its fields, and switched on near the end, so that it
    // does not become active half filled.
    GameObject* registry = world.createObject("SceneObjectsContainer", nullptr, false);
    auto* container = registry->addComponent<SceneObjectsContainer>();
    container->soundManager = sounds;
    container->templatesContainer = missionTemplates();
    buildPlayer(world, *container);
    buildPlayerRig(world, *container);
    addMissionEffects(world, *container);
    container->player->addComponent<PlayerVitalsHooks>();
    buildBriefingCamera(world, *container);
    // Needs the player in place: the HUD's damage arrow and low-health warning take their
    // references from container.player while they are built.
    GameObject* canvas = buildMissionHud(world, *container);
    showAmmoWithTheHud(*container);
    buildTouchControls(world, *container);
    buildThermalVision(world, *container);
    buildFinalShotRig(world, *container);
    // The briefing panel is built without its sound manager and camera, so they are joined to it
    // here, once both the canvas and the briefing camera exist.
    if (auto* briefing = canvas->getComponentInChildren<StartMissionObjective>()) {
        briefing->soundManager = sounds;
        briefing->startCame = &container->objectiveFollowCamera->gameObject();
    }
    registry->setActive(true);

    buildNpcManager(world);
    return *container;
}

// A caller that uses buildMissionStage alone gets the stage without the controller, the bomb
// screens or the instructions, which are added here.
void buildMissionScene(World& world, Scene&) {
    SceneObjectsContainer& container = buildMissionStage(world);
    // Made last: when it is enabled it makes the level, which needs all of the above.
    world.createObject("GameController")->addComponent<GameController>();
    addBombScreens(world, container);
    addLevelInstructions(world);
}

} // namespace rl
