/*
 * Sets up and judges one level. Enabling it loads the terrain, copies the objectives into
 * GlobalConstant, places the player and opens the briefing; start() then fills in the objective
 * texts and fixes the full time that update() measures against. Kills are judged by winTest(),
 * which LevelWinCondition() feeds with the real counters and CheckCondition() with a supposed
 * extra kill. The win and fail flags in GameStateHandler are shared by the timer and the win test,
 * and keep a time-out from ending a level that is already decided.
 */
#include "mission/LevelController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ImageEffects.h"
#include "engine/ui/Localization.h"
#include "fps/LookControl.h"
#include "mission/GameController.h"
#include "mission/StartMissionObjective.h"
#include "mission/UiHelpers.h"
#include "npc/AI.h"
#include "props/FollowTarget.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"

namespace rl {

void LevelController::onCreate() {
    // The scene's registry points at the running level: the first one made, or the one the
    // game controller makes.
    if (SceneObjectsContainer* container = SceneObjectsContainer::Instance();
        container && !container->levelController)
        container->levelController = this;
    expose("LevelWinCondition", [this] { return LevelWinCondition(); });
    // The id arrives as a general value and is narrowed to int here; TimeBombExploded() checks its
    // range.
    expose("TimeBombExploded",
           [this](const Value& id) { TimeBombExploded(static_cast<int>(id.asInt())); });
    expose("ActivateAnimalsMovement", [this] { ActivateAnimalsMovement(); });
    expose("ShowObjeciveDialogue", [this] { ShowObjeciveDialogue(); });
}

// ---- when enabled: the level is being made ----

void LevelController::onEnable() {
    // Each enabling runs all these steps again; only the scene listener is kept from the first
    // time.
    loadEnvironment();
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (container) hide(container->ui.playerJoystick, "playerJoystick");
    publishObjectives();
    placePlayer();
    ShowObjeciveDialogue();
}

void LevelController::loadEnvironment() {
    // An id of 0 means no listener yet, so enabling twice does not add a second one. It is added
    // before the load is asked for, so that this load is not missed. The lambda captures nothing
    // and does not depend on this level staying alive.
    if (sceneLoadedListener_ == 0) {
        sceneLoadedListener_ = world().sceneLoaded.add([](Scene& scene, LoadMode) {
            // Other scenes may be loaded too; only a terrain scene is made the active one.
            if (isTerrainScene(scene.name())) World::current().setActiveScene(&scene);
        });
    }
    world().loadScene(std::string(terrainSceneName(environmentType)), LoadMode::Additive);
}

// The win test reads these globals, not the members, so a later change to the members has no
// effect on it until they are published again.
void LevelController::publishObjectives() {
    GlobalConstant::totalAnimalsToKill = animalsTokill;
    GlobalConstant::totalAnimalsToKillWithHeartShoot = animalsToKillWithHeartShoot;
    GlobalConstant::totalAnimalsToKillWithHeadShoot = animalsToKillWithHeadShoot;
    GlobalConstant::timeBombsToExplode = static_cast<int>(timeBombs.size());
}

void LevelController::placePlayer() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container || !container->player) return reportMissing("SceneObjectsContainer.player");
    if (!playerPosition) return reportMissing("LevelController.playerPosition");
    // Only the yaw of the start point is used. Pitch and roll are set to zero, so the player
    // stands upright even if the marker is tilted.
    const float heading = playerPosition->transform().eulerAngles().y;
    Transform& player = container->player->transform();
    player.setPosition(playerPosition->transform().position());
    player.setEulerAngles({0.0f, heading, 0.0f});
    if (LookControl* look = container->playerCameraSmoothMouseLookScript.get())
        shiftLookLimits(heading, look->minimumX, look->maximumX);
    else
        reportMissing("SceneObjectsContainer.playerCameraSmoothMouseLookScript");
}

// The limits are changed in place and must come in relative to heading 0, since each call adds its
// heading to what is there. Limits of -60 and 60 with heading 90 become 30 and 150 and stay so.
// With heading 300 they become 240 and 360; 360 is above 270, so both drop by a full turn to -120
// and 0. Moving both together keeps the width of the range.
void LevelController::shiftLookLimits(float heading, float& minimumX, float& maximumX) {
    minimumX += heading;
    maximumX += heading;
    if (maximumX > 270.0f) {
        minimumX -= 360.0f;
        maximumX -= 360.0f;
    }
}

void LevelController::ShowObjeciveDialogue() {
    // Raised before the checks below, so the briefing counts as open even when a scene object is
    // missing and the method returns early. The mission HUD hides its stick while this is set.
    GlobalConstant::isObjectivePannel = true;
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) return reportMissing("SceneObjectsContainer");
    hide(container->ui.gamePlayHud, "gamePlayHud");
    hide(container->ui.playerDefaultUiPanel, "playerDefaultUiPanel");
    FollowTarget* camera = container->objectiveFollowCamera.get();
    if (!camera) return reportMissing("SceneObjectsContainer.objectiveFollowCamera");
    camera->gameObject().setActive(true);
    // The camera is put at its starting place before it gets its target, so it follows from there
    // and not from where it was last left.
    if (objectiveCameraPositionToStart)
        camera->transform().setPositionAndRotation(
            objectiveCameraPositionToStart->transform().position(),
            objectiveCameraPositionToStart->transform().rotation());
    camera->target = objectiveCamerasTargetTransform;
}

// ---- at start ----

void LevelController::start() {
    startMissionObjective = world().findObjectOfType<StartMissionObjective>(true);
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (container) {
        UI& ui = container->ui;
        if (GlobalConstant::currentLevel == 1) show(ui.thermalPointerImage, "thermalPointerImage");
        // Levels that ask for head or heart shots turn on the see-through effect and the full
        // filter; other levels turn both off, which also clears what an earlier level left on.
        const bool locatedKills = animalsToKillWithHeadShoot > 0 || animalsToKillWithHeartShoot > 0;
        if (SeeThroughEffect* seeThrough = container->objectCameraSeeThrough.get())
            seeThrough->setEnabled(locatedKills);
        if (ColorInvertFilter* filter = container->objectiveCameraFilterScript.get())
            filter->fade = locatedKills ? 1.0f : 0.0f;
        if (ui.levelObjectiveTextInGamePlay)
            localize(*ui.levelObjectiveTextInGamePlay, objectiveText);
        if (ui.objectiveText) localize(*ui.objectiveText, objectiveText);
        if (ui.objectiveDescription) localize(*ui.objectiveDescription, objectiveDescription);
    }
    // The time set for the level becomes the full time here, replacing whatever maxTimeForLevel
    // held. The timer bar divides by it and refillTimer() goes back to it.
    maxTimeForLevel = remainingTimeForLevel;
}

// ---- the level timer ----

void LevelController::update() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    Image* timerImage = container ? container->ui.timerImage.get() : nullptr;
    // A full time of 0 would divide by zero, so the bar is then left alone. With 30 s left of 120
    // s the fill is 0.25.
    if (timerImage && maxTimeForLevel != 0.0f)
        timerImage->fillAmount = remainingTimeForLevel / maxTimeForLevel;
    remainingTimeForLevel -= world().clock.deltaTime;
    const float t = remainingTimeForLevel;
    // Green and blue fade together as time runs out: white at 15 s, half faded at 7.5 s, pure red
    // at 0.
    if (timerImage && t < TimerWarningSeconds)
        timerImage->colour = {1.0f, t / TimerWarningSeconds, t / TimerWarningSeconds, 1.0f};
    GameStateHandler* state = GameStateHandler::InstanceOrReport();
    // The time stays below zero on the following frames, so the flag is raised before the sequence
    // is started and lets it start only once. A level already won or failed is not failed again by
    // the clock.
    if (state && t < 0.0f && !state->levelFailedCalledFlag && !state->levelWinCalledFlag) {
        state->levelFailedCalledFlag = true;
        if (GameController* game = GameController::Instance())
            game->startFailureSequence();
        else
            reportMissing("GameController");
    }
}

// ---- the win test ----

ActionType LevelController::winTest(Counters k, Counters K) {
    // Reaching the kill total decides the level, one way or the other. With 3 kills and 1 head
    // shot required, 3 kills with 1 head shot complete it, 3 kills with none fail it, and 2 kills
    // leave it open whatever the head shots. Counts above the totals are fine.
    const bool killsDone = k.kills >= K.kills;
    if (killsDone && k.headShots >= K.headShots && k.heartShots >= K.heartShots)
        return ActionType::LevelCompleted;
    if (killsDone) return ActionType::LevelFail;
    return ActionType::NoAction;
}

// More than a question: a decided result also raises the matching flag in GameStateHandler.
// Without a handler there is nowhere to record it, so the answer is NoAction. To ask without side
// effects use winTest() or CheckCondition().
ActionType LevelController::LevelWinCondition() {
    GameStateHandler* handler = GameStateHandler::InstanceOrReport();
    if (!handler) return ActionType::NoAction;
    GameStateHandler& state = *handler;
    const Counters done{GlobalConstant::animalsKilled, GlobalConstant::animalsKilledWithHeadShoot,
                        GlobalConstant::animalsKilledWithHeartShoot};
    const Counters required{GlobalConstant::totalAnimalsToKill,
                            GlobalConstant::totalAnimalsToKillWithHeadShoot,
                            GlobalConstant::totalAnimalsToKillWithHeartShoot};
    switch (winTest(done, required)) {
    case ActionType::LevelCompleted:
        // A time-out, for instance, has already raised this flag, and kills made afterwards no
        // longer win.
        if (state.levelFailedCalledFlag) return ActionType::NoAction; // failure came first
        state.levelWinCalledFlag = true;
        state.levelFailedCalledFlag = false;
        return ActionType::LevelCompleted;
    case ActionType::LevelFail: // the kills are reached without the required head or heart shots
        // Once this is raised, update() will not start the failure sequence, so acting on the
        // result is left to the caller.
        state.levelFailedCalledFlag = true;
        return ActionType::LevelFail;
    default:
        return ActionType::NoAction;
    }
}

ActionType LevelController::CheckCondition(int bodyPart) {
    // Part 0 adds a head shot, part 2 a heart shot and part 1 a plain kill; other values add
    // nothing. With 3 kills and 1 head shot required and 2 plain kills made, part 0 gives 3 and 1,
    // which completes the level, while part 1 gives 3 and 0, which fails it.
    const bool counted = bodyPart >= 0 && bodyPart <= 2;
    const Counters done{GlobalConstant::animalsKilled + (counted ? 1 : 0),
                        GlobalConstant::animalsKilledWithHeadShoot + (bodyPart == 0 ? 1 : 0),
                        GlobalConstant::animalsKilledWithHeartShoot + (bodyPart == 2 ? 1 : 0)};
    const Counters required{GlobalConstant::totalAnimalsToKill,
                            GlobalConstant::totalAnimalsToKillWithHeadShoot,
                            GlobalConstant::totalAnimalsToKillWithHeartShoot};
    return winTest(done, required);
}

// ---- bombs and characters ----

void LevelController::TimeBombExploded(int id) {
    // The id is an index into timeBombs, so it is checked before use; a wrong one is logged and
    // changes nothing.
    if (id < 0 || id >= static_cast<int>(timeBombs.size())) {
        Log::error("LevelController: no bomb point " + std::to_string(id));
        return;
    }
    TimeBomb& bomb = timeBombs[static_cast<size_t>(id)];
    // Everything is pushed along the bomb's own forward direction, not away from its centre. If
    // the bomb object is gone the push is zero, but the bodies below are still released.
    const Vec3 push =
        bomb.timeBombObject ? bomb.timeBombObject->transform().forward() * BombPush : Vec3(0.0f);
    if (bomb.timeBombObject) bomb.timeBombObject->setActive(false);
    for (const Ref<GameObject>& object : bomb.objectsToDestroy) {
        Rigidbody* body = object ? object->getComponent<Rigidbody>() : nullptr;
        if (!body) continue;
        // A kinematic body ignores forces, so it has to be released before the push.
        body->setKinematic(false);
        body->addForce(push);
    }
    // The explosion itself adds no kills here; the test looks at the counters as they stand.
    if (LevelWinCondition() == ActionType::LevelCompleted) {
        if (GameController* game = GameController::Instance())
            game->startSuccessSequence();
        else
            reportMissing("GameController");
    }
}

void LevelController::ActivateAnimalsMovement() {
    for (const Ref<AI>& character : animalsInThisLevel) {
        // Empty entries are skipped. The others are all activated, but only patrolling ones with
        // an animator have AnimState set to 0.
        if (!character) continue;
        character->gameObject().setActive(true);
        if (character->walkOnPatrol && character->AnimatorComponent)
            character->AnimatorComponent->setInteger("AnimState", 0);
    }
}

void LevelController::onDestroy() {
    // The listener belongs to the world and would otherwise stay registered after the level is
    // gone, one more for each level made.
    if (sceneLoadedListener_) world().sceneLoaded.remove(sceneLoadedListener_);
}

void LevelController::registerValues() {
    // The two lists at the end are registered as their sizes only, not their contents.
    FieldTable<LevelController>()
        .field("remainingTimeForLevel", &LevelController::remainingTimeForLevel)
        .field("animalsTokill", &LevelController::animalsTokill)
        .field("animalsToKillWithHeadShoot", &LevelController::animalsToKillWithHeadShoot)
        .field("animalsToKillWithHeartShoot", &LevelController::animalsToKillWithHeartShoot)
        .field("timeToComplete", &LevelController::timeToComplete)
        .field("navmeshAgentSpeed", &LevelController::navmeshAgentSpeed)
        .field("enemiesToKillsFirstPart", &LevelController::enemiesToKillsFirstPart)
        .field("maxTimeForLevel", &LevelController::maxTimeForLevel)
        .field("environmentType", &LevelController::environmentType)
        .field("isEnvSet", &LevelController::isEnvSet)
        .field("objectiveText", &LevelController::objectiveText)
        .field("objectiveDescription", &LevelController::objectiveDescription)
        .computed("timeBombs",
                  [](LevelController& c) { return static_cast<int>(c.timeBombs.size()); })
        .computed("animalsInThisLevel",
                  [](LevelController& c) { return static_cast<int>(c.animalsInThisLevel.size()); })
        .registerAs("LevelController");
}

} // namespace rl
