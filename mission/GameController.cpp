#include "mission/GameController.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "mission/LevelController.h"
#include "mission/UiHelpers.h"
#include "state/GameData.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"

namespace rl {
namespace {
Ref<GameController> g_instance;

void setMusicVolume(SceneObjectsContainer& container, float volume) {
    if (container.soundManager && container.soundManager->bgSoundSource)
        container.soundManager->bgSoundSource->volume = volume;
}
} // namespace

GameController* GameController::Instance() { return g_instance.get(); }

void GameController::onCreate() {
    if (!g_instance) g_instance = this;
    expose("GameSuccessPannel", [this] { startSuccessSequence(); });
    expose("GameOverPannel", [this] { startFailureSequence(); });
}

void GameController::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

void GameController::onEnable() { makeLevel(); }

void GameController::makeLevel() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container || !container->templatesContainer) return reportMissing("TemplatesContainer");
    const int index = LevelNumber >= 0 ? LevelNumber : GlobalConstant::selectedlevel;
    const auto& levels = container->templatesContainer->levels;
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        Log::error("GameController: there is no level " + std::to_string(index));
        return;
    }
    GameObject* level = instantiate(levels[static_cast<size_t>(index)]);
    if (!level) return;
    container->levelController = level->getComponent<LevelController>();
}

// ---- mission end ----

void GameController::startSuccessSequence() { startSequence("GameSuccessPannel", GameSuccessPannel()); }
void GameController::startFailureSequence() { startSequence("GameOverPannel", GameOverPannel()); }

Sequence GameController::GameSuccessPannel() {
    GameStateHandler::Instance().levelWinCalledFlag = true;
    world().clock.timeScale = EndSlowMotionScale;
    co_await wait(EndSlowMotionSeconds);
    if (GlobalConstant::isGameOver) co_return; // a death during the wait cancels the success

    GlobalConstant::rewardCount = GlobalConstant::animalsKilled * 360;
    const int unlocked = GameData::readInt(GameData::UnlockLevel);
    if (unlocked == GlobalConstant::selectedlevel + 1) GameData::writeInt(GameData::UnlockLevel, unlocked + 1);
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) co_return reportMissing("SceneObjectsContainer");
    show(container->ui.gameWinPanel, "gameWinPanel");
    GlobalConstant::isSuccess = true;
    hide(container->ui.playerControlsPanel, "playerControlsPanel");
    hide(container->ui.gamePlayHud, "gamePlayHud");
    setMusicVolume(*container, 0.0f);
}

Sequence GameController::GameOverPannel() {
    GameStateHandler::Instance().levelFailedCalledFlag = true;
    world().clock.timeScale = EndSlowMotionScale;
    co_await wait(EndSlowMotionSeconds);

    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) co_return reportMissing("SceneObjectsContainer");
    setMusicVolume(*container, 0.0f);
    UI& ui = container->ui;
    show(ui.gameOverPanel, "gameOverPanel");
    startSequence("GameOverButtons", showGameOverButtons());
    hide(ui.playerControlsPanel, "playerControlsPanel");
    hide(ui.gamePlayHud, "gamePlayHud");
    hide(ui.c4ReadyBtn, "c4ReadyBtn");
    hide(ui.recoverHealthPannel, "recoverHealthPannel");
    hide(ui.c4ActivationBtn, "c4ActivationBtn");
}

Sequence GameController::showGameOverButtons() {
    co_await wait(0.3f);
    world().clock.timeScale = 0.0f;
    if (SceneObjectsContainer* container = SceneObjectsContainer::Instance())
        show(container->ui.gameOverButtonsContainer, "gameOverButtonsContainer");
}

void GameController::registerValues() {
    FieldTable<GameController>().field("LevelNumber", &GameController::LevelNumber).registerAs("GameController");
}

} // namespace rl
