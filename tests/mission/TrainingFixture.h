/*
 * Brings a training scene to its first frame inside the constructor, so a test body starts with
 * everything running. The order there counts: settings store and global values first, then the
 * level's targets, then scene registration and loading. Loading runs `build`, which fills `game`,
 * `vitals`, `bombPoint` and `wall` for tests to use directly. GamePlay gets its widgets from the
 * same UI record that `ui()` returns, so what it writes can be read back there.
 */
#pragma once
// A small training scene made in code: the registry with every widget of the UI record, the
// player with its vitals, the win panel's count-up and a GamePlay bound to those widgets; and an
// empty menu scene for the buttons that leave.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "fps/PlayerVitals.h"
#include "mission/GamePlay.h"
#include "mission/MoneyCounterAdd.h"
#include "state/GameData.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"
#include "state/TemplatesContainer.h"
#include "tests/mission/UiRecordWidgets.h"

namespace rl::test {

struct TrainingFixture : ::testing::Test {
    static constexpr float Frame = 1.0f / 60.0f;
    World world;
    Ref<GamePlay> game;
    Ref<PlayerVitals> vitals;
    Ref<GameObject> bombPoint;
    Ref<Rigidbody> wall;

    TrainingFixture() {
        // The store in use is global, so each test gets a fresh one in memory and the destructor
        // takes it away again.
        Settings::use(std::make_unique<MemorySettingsStore>());
        // Runs before the targets are set, so the reset cannot overwrite them.
        GlobalConstant::restoreStartValues();
        // What the level publishes: the mission is not over before it begins.
        GlobalConstant::totalAnimalsToKill = 3;
        GlobalConstant::targetc4exploded = 1;
        world.registerScene("FPS_Menu", [](World&, Scene&) {});
        world.registerScene("Training", [this](World& w, Scene&) { build(w); });
        world.loadScene("Training");
        // One frame passes before the test body, which therefore sees the scene after its first
        // update.
        step();
    }
    ~TrainingFixture() override { Settings::use(nullptr); }

    void step(int frames = 1) { world.runFrames(frames, Frame); }
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off: 0.1 s gives 6
    // frames.
    void seconds(float s) { step(static_cast<int>(s / Frame + 0.5f)); }
    UI& ui() { return SceneObjectsContainer::Instance()->ui; }
    GameStateHandler& state() { return *GameStateHandler::Instance(); }
    // A null reference counts as not shown. Only the panel's own flag is read, so an inactive
    // parent makes no difference.
    bool shown(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }

private:
    void build(World& w) {
        w.createObject("GameData")->addComponent<GameData>();
        w.createObject("GameStateHandler")->addComponent<GameStateHandler>();
        // Created inactive so that its fields can be filled first; it is switched on below once
        // the widgets, templates and player are in place.
        GameObject* registry = w.createObject("SceneObjectsContainer", nullptr, false);
        auto* container = registry->addComponent<SceneObjectsContainer>();
        GameObject* canvas = w.createObject("Canvas");
        makeUiRecordWidgets(*canvas, container->ui);
        container->templatesContainer = std::make_shared<TemplatesContainer>();
        GameObject* player = w.createObject("Player");
        player->tag = "Player";
        vitals = player->addComponent<PlayerVitals>();
        container->player = player;
        registry->setActive(true);

        UI& ui = container->ui;
        ui.gameWinPanel->setActive(false);
        ui.gameOverPanel->setActive(false);
        auto* counter = ui.gameWinPanel->addComponent<MoneyCounterAdd>();
        // With one iteration the win figures reach their final value in a single step.
        counter->numOfiteration = 1;
        bombPoint = w.createObject("BombPoint");
        GameObject* walls = w.createObject("Walls0");
        GameObject* crate = w.createObject("Crate", &walls->transform());
        wall = crate->addComponent<Rigidbody>();
        // Kinematic, so gravity and contacts leave the crate where it is unless something switches
        // that off.
        wall->setKinematic(true);

        auto* gamePlay = w.createObject("GamePlay")->addComponent<GamePlay>();
        gamePlay->timerText = ui.timerText;
        gamePlay->TimerObj = ui.timerPanel;
        gamePlay->totalKillText = ui.totalKillText;
        gamePlay->targetKillText = ui.targetKillText;
        gamePlay->HealthkitCountText = ui.healthkitCountText;
        gamePlay->coinsAddedSplash = ui.coinsAddedPopUp;
        gamePlay->moneyCounterAdd = counter;
        gamePlay->touchController.stick = ui.playerJoystick;
        gamePlay->touchController.zones = {&ui.zoomSlider->gameObject()};
        // A single entry, so the only valid bomb point index is 0.
        gamePlay->C4PointList = {bombPoint};
        gamePlay->Walls = {walls};
        game = gamePlay;
    }
};

} // namespace rl::test
