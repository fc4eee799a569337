/*
 * Registers the scenes in the constructor but builds the mission only when startMission() loads
 * "GamePlay", so a test sets its two hooks before that call. buildMission() fills the registry
 * while it is inactive, switches it on, adds the briefing, runs the scene hook and makes the
 * GameController last. The level template is a function kept in the registry, and configureLevel
 * runs each time it is called. The scene and level functions hold a pointer to the fixture and so
 * depend on its lifetime.
 */
#pragma once
// A small mission scene made in code: the registry with every widget of the UI record, the
// player with its look controller, the briefing panel and camera, a GameController, and a level
// template the test configures. Terrains are empty scenes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/render/ImageEffects.h"
#include "fps/LookControl.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "mission/StartMissionObjective.h"
#include "props/FollowTarget.h"
#include "state/GameData.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "state/MissionKitHooks.h"
#include "state/SceneObjectsContainer.h"
#include "tests/mission/UiRecordWidgets.h"

namespace rl::test {

struct MissionFixture : ::testing::Test {
    World world;
    // Applied to the level's controller before it is enabled.
    std::function<void(LevelController&, GameObject& levelRoot)> configureLevel =
        [](LevelController&, GameObject&) {};
    // Adds to the mission scene before the GameController is made.
    std::function<void(World&, SceneObjectsContainer&)> configureScene =
        [](World&, SceneObjectsContainer&) {};

    MissionFixture() {
        // Keeps settings in memory, so tests neither read nor change stored ones and each starts
        // with a new store.
        Settings::use(std::make_unique<MemorySettingsStore>());
        // These values are static and would otherwise carry over from the test before.
        GlobalConstant::restoreStartValues();
        installMissionKitHooks(world);
        // Registered under the terrain names so that loading a level's terrain finds a scene, here
        // with one tagged object in it.
        for (const char* terrain : {"DESERT", "GREEN", "SNOW"})
            world.registerScene(terrain,
                                [](World& w, Scene&) { w.createObject("Ground")->tag = "scene"; });
        world.registerScene("GamePlay", [this](World& w, Scene&) { buildMission(w); });
    }
    // Settings is static and outlives the fixture, so the store is let go here.
    ~MissionFixture() override { Settings::use(nullptr); }

    void startMission() {
        world.loadScene("GamePlay");
        world.runFrames(2); // the level's terrain loads the frame after
    }
    // Usable only after startMission(), when a level exists; the pointer is dereferenced
    // unchecked.
    LevelController& level() { return *world.findObjectOfType<LevelController>(); }
    GameStateHandler& state() { return *GameStateHandler::Instance(); }
    // Likewise needs the registry to be in place, so widgets cannot be reached before the scene is
    // loaded.
    UI& ui() { return SceneObjectsContainer::Instance()->ui; }

private:
    void buildMission(World& w) {
        w.createObject("GameData")->addComponent<GameData>();
        w.createObject("GameStateHandler")->addComponent<GameStateHandler>();
        GameObject* player = w.createObject("Player");
        player->tag = "Player";
        GameObject* camera = w.createObject("PlayerCamera", &player->transform());
        auto* look = camera->addComponent<LookControl>();
        look->minimumX = -60;
        look->maximumX = 60;

        // Created inactive, so its components can be added and wired up before they start to work.
        GameObject* briefingCamera = w.createObject("BriefingCamera", nullptr, false);
        auto* follow = briefingCamera->addComponent<FollowTarget>();
        follow->startcamera = briefingCamera;
        auto* invert = briefingCamera->addComponent<ColorInvertFilter>();
        auto* seeThrough = briefingCamera->addComponent<SeeThroughEffect>();

        // Inactive until its references are filled in; enabled earlier, it would offer other
        // objects an incomplete registry.
        GameObject* registry = w.createObject("SceneObjectsContainer", nullptr, false);
        auto* container = registry->addComponent<SceneObjectsContainer>();
        GameObject* canvas = w.createObject("Canvas");
        makeUiRecordWidgets(*canvas, container->ui);
        container->player = player;
        container->playerCameraSmoothMouseLookScript = look;
        container->objectiveFollowCamera = follow;
        container->objectiveCameraFilterScript = invert;
        container->objectCameraSeeThrough = seeThrough;
        container->templatesContainer = std::make_shared<TemplatesContainer>();
        // Stored now and run when a level is spawned, so it sees the value configureLevel has at
        // that time.
        container->templatesContainer->levels.push_back([this](World& lw, const Spawn& spawn) {
            // The prefab stays open until finishPrefab(), which leaves room to set up the
            // controller before it is enabled.
            GameObject* root = beginPrefab(lw, spawn, "Level");
            auto* controller = root->addComponent<LevelController>();
            GameObject* start = lw.createObject("PlayerStart", &root->transform());
            start->transform().setPosition({5, 0, 7});
            start->transform().setEulerAngles({0, 200, 0});
            controller->playerPosition = start;
            controller->remainingTimeForLevel = 60;
            // Runs after the defaults above, so a test can replace the start position or the 60 on
            // the clock.
            configureLevel(*controller, *root);
            return finishPrefab(root);
        });
        // The player, camera, widgets and level template are all set by now.
        registry->setActive(true);

        GameObject* briefing = w.createObject("Briefing");
        auto* objective = briefing->addComponent<StartMissionObjective>();
        objective->startCame = briefingCamera;
        objective->gameOn = w.createObject("GameOn", nullptr, false);
        objective->crosshair = w.createObject("Crosshair", nullptr, false);
        GameObject* button = w.createObject("btnStartMission", &briefing->transform());
        // Pressing the button calls the objective directly through a plain pointer, so the button
        // must not be clicked after the objective is gone.
        button->addComponent<Button>()->onClick.add([objective] { objective->StartMission(); });

        // The last chance to add or change objects before the GameController exists, with the
        // registry already active.
        configureScene(w, *container);
        w.createObject("GameController")->addComponent<GameController>();
    }
};

} // namespace rl::test
