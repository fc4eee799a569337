#include "mission/GameController.h"

#include "ads/AdNetworkClient.h"
#include "ads/RewardData.h"
#include "ads/standins/PlacementAdService.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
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

void showNumber(const Ref<Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

// Where the store's pages live; the app's identifier goes after it.
constexpr const char* StorePagePrefixKey = "storePagePrefix";
constexpr const char* DefaultStorePagePrefix = "https://play.google.com/store/apps/details?id=";

// A random index over all templates but the last (with one template, that one).
int rewardIndex(size_t count) { return Random::range(0, static_cast<int>(count) - 1); }
} // namespace

GameController* GameController::Instance() { return g_instance.get(); }

void GameController::onCreate() {
    if (GameController* live = g_instance.get(); live && live != this) {
        world().destroy(this); // the first one stays the instance
        return;
    }
    g_instance = this;
    expose("GameSuccessPannel", [this] { startSuccessSequence(); });
    expose("GameOverPannel", [this] { startFailureSequence(); });
    expose("BtnClick", [this](const Value& name) { BtnClick(name.asString()); });
    expose("UpdateCoins", [this](const Value& coins) { UpdateCoins(static_cast<int>(coins.asInt())); });
    expose("IsNearToDieDangerHealthZone", [this] { IsNearToDieDangerHealthZone(); });
    expose("AnimEventCoinsSplash", [this] { AnimEventCoinsSplash(); });
    expose("MoveToNextPoint", [this] { MoveToNextPoint(); });
    expose("StopMove", [this] { StopMove(); });
    expose("EnableZombiesComingWave", [this] { EnableZombiesComingWave(); });
    expose("EnableZombiesComingWaveOnStart", [this] { EnableZombiesComingWaveOnStart(); });
    expose("RateUs", [this] { RateUs(); });
    expose("ShowRewardedAd", [this] { return ShowRewardedAd(); });
}

void GameController::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

void GameController::onEnable() { makeLevel(); }

void GameController::start() { startMission(); }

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

// ---- mission start ----

void GameController::startMission() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) return reportMissing("SceneObjectsContainer");
    UI& ui = container->ui;
    GameStateHandler& state = GameStateHandler::Instance();
    showNumber(ui.healthkitCountText, state.healthKitsAvailable);
    GlobalConstant::senstivity = GameData::readFloat(GameData::Senstivity);
    if (ui.timerText) ui.timerText->text = std::to_string(static_cast<int>(GlobalConstant::C4DestroyTime));
    GlobalConstant::C4Exlosion = GlobalConstant::isGameOver = GlobalConstant::isSuccess = false;
    GlobalConstant::isPause = GlobalConstant::isPartnerDie = GlobalConstant::isNearToDie = false;
    GlobalConstant::animalsKilled = GlobalConstant::animalsKilledWithHeadShoot = 0;
    GlobalConstant::animalsKilledWithHeartShoot = GlobalConstant::totalTimeBombsToExplode = 0;
    GlobalConstant::deathCountPartner = 0;
    state.levelFailedCalledFlag = false;
    state.recoveryHealthPanelPopUpFlag = false;
    hide(ui.recoverHealthPannel, "recoverHealthPannel");
    hide(ui.recoverGarnadePannel, "recoverGarnadePannel");
    world().clock.timeScale = 1.0f;
    if (ui.senstivitySlider) ui.senstivitySlider->setValue(GlobalConstant::senstivity);
    setMusicVolume(*container, BackgroundMusicVolume);
    UpdateCoins(0);
    if (AdNetworkClient::HasBanner()) AdNetworkClient::HideBanner();
    AdNetworkClient::RequestBanner();
}

// ---- each frame ----

void GameController::update() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) return;
    UI& ui = container->ui;
    if (GlobalConstant::isPause && ui.senstivitySlider) GlobalConstant::senstivity = ui.senstivitySlider->value();
    if (GlobalConstant::coinsBoxTrigger) {
        GlobalConstant::coinsBoxTrigger = false;
        show(ui.coinsAddedPopUp, "coinsAddedPopUp");
    }
    refreshLabels();
    runBombCountdown();
}

void GameController::refreshLabels() {
    UI& ui = SceneObjectsContainer::Instance()->ui;
    showNumber(ui.totalKillText, GlobalConstant::animalsKilled);
    showNumber(ui.targetKillText, GlobalConstant::totalAnimalsToKill);
    showNumber(ui.totalC4Text, GlobalConstant::totalTimeBombsToExplode);
    showNumber(ui.targetC4Text, GlobalConstant::timeBombsToExplode);
}

void GameController::runBombCountdown() {
    SceneObjectsContainer& container = *SceneObjectsContainer::Instance();
    GameStateHandler& state = GameStateHandler::Instance();
    if (GlobalConstant::C4DestroyTime > 0.0f) {
        if (container.ui.timerText)
            container.ui.timerText->text = std::to_string(static_cast<int>(std::lround(GlobalConstant::C4DestroyTime)));
        GlobalConstant::C4DestroyTime -= world().clock.deltaTime;
        GlobalConstant::C4Exlosion = false;
        state.timeBombExplodedFlag = true;
    } else if (state.timeBombExplodedFlag) {
        state.timeBombExplodedFlag = false;
        hide(container.ui.timerPanel, "timerPanel");
        GlobalConstant::C4Exlosion = true;
        GlobalConstant::totalTimeBombsToExplode += 1;
        GlobalConstant::isInC4State = false;
        if (container.levelController) container.levelController->TimeBombExploded(GlobalConstant::c4pointId);
        else reportMissing("SceneObjectsContainer.levelController");
    }
}

// ---- buttons ----

void GameController::BtnClick(const std::string& name) {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) return reportMissing("SceneObjectsContainer");
    UI& ui = container->ui;
    if (name == "btnPasue") pause();
    else if (name == "btnResume") resume();
    else if (name == "btnRetry") leaveMission(GlobalConstant::gameplaySceneName);
    else if (name == "btnMainMenu") leaveMission(GlobalConstant::mainMenuSceneName);
    else if (name == "btnNext") {
        GlobalConstant::selectedlevel += 1;
        // After the last level the menu takes over: there is no level to load.
        const size_t levels = container->templatesContainer ? container->templatesContainer->levels.size() : 0;
        const bool beyondLast = GlobalConstant::selectedlevel >= static_cast<int>(levels);
        world().loadScene(beyondLast ? GlobalConstant::mainMenuSceneName : GlobalConstant::gameplaySceneName);
        GlobalConstant::isPause = false;
        removeBanner();
    } else if (name == "btnNotNow") {
        hide(ui.recoverHealthPannel, "recoverHealthPannel");
        hide(ui.recoverGarnadePannel, "recoverGarnadePannel");
        resumePlay();
    } else if (name == "btnNotNowRewarded") {
        hide(ui.watchVideoToGetRewardPanel, "watchVideoToGetRewardPanel");
        resumePlay();
    } else if (name == "btnC4Ready") {
        hide(ui.playerControlsPanel, "playerControlsPanel");
        hide(ui.c4ReadyBtn, "c4ReadyBtn");
        GlobalConstant::isInC4State = true;
        sendMessage("TimeBombBtnClicked");
    } else if (name == "btnChangeToGunControll") {
        GlobalConstant::isInC4State = false;
        hide(ui.c4ActivationBtn, "c4ActivationBtn");
        sendMessage("C4Off");
        show(ui.playerControlsPanel, "playerControlsPanel");
    } else if (name == "btnWatchVideoHealth") {
        GlobalConstant::watchVideo = RewardCode::Health;
        ShowRewardedAd();
    } else if (name == "btnWatchVideoGranade") {
        GlobalConstant::watchVideo = RewardCode::ThreeGrenades;
        ShowRewardedAd();
    } else if (name == "btnWatchVideoGetReward") {
        GlobalConstant::watchVideo = RewardCode::ItemVideo;
        if (!ShowRewardedAd()) show(ui.InternetConnectivityErrorPanel, "InternetConnectivityErrorPanel");
    }
    const bool silent = name == "btnWatchVideoHealth" || name == "btnWatchVideoGranade" || name == "btnNotNow";
    if (!silent && container->soundManager) container->soundManager->btnClickSound();
}

// Operations of other components the buttons lead to, when they are there.
void GameController::sendMessage(const std::string& operation) {
    if (gameObject().sendMessage(operation) == 0) Log::warning("GameController: nothing handles " + operation);
}

void GameController::pause() {
    UI& ui = SceneObjectsContainer::Instance()->ui;
    world().clock.timeScale = 1.0f;
    show(ui.pausePanel, "pausePanel");
    stopSequence("HidePauseButtons");
    startSequence("ShowPauseButtons", showPauseButtons());
    hide(ui.gamePlayHud, "gamePlayHud");
    hide(ui.playerControlsPanel, "playerControlsPanel");
    GlobalConstant::isPause = true;
    AudioListener::masterVolume = 0.0f;
}

void GameController::resume() {
    UI& ui = SceneObjectsContainer::Instance()->ui;
    AudioListener::masterVolume = 1.0f;
    // A resume within the pause step cancels it; otherwise time would stop after the resume.
    stopSequence("ShowPauseButtons");
    world().clock.timeScale = 1.0f;
    hide(ui.pausePanel, "pausePanel");
    startSequence("HidePauseButtons", hidePauseButtons());
    show(ui.gamePlayHud, "gamePlayHud");
    show(ui.playerControlsPanel, "playerControlsPanel");
    GlobalConstant::isPause = false;
    GameData::writeFloat(GameData::Senstivity, GlobalConstant::senstivity);
}

void GameController::leaveMission(const std::string& scene) {
    AudioListener::masterVolume = 1.0f;
    world().clock.timeScale = 1.0f;
    GlobalConstant::isPause = false;
    GameData::writeFloat(GameData::Senstivity, GlobalConstant::senstivity);
    world().loadScene(scene);
    removeBanner();
}

void GameController::resumePlay() {
    show(SceneObjectsContainer::Instance()->ui.playerControlsPanel, "playerControlsPanel");
    world().clock.timeScale = 1.0f;
    GlobalConstant::isPause = false;
}

void GameController::removeBanner() {
    if (AdNetworkClient::HasBanner()) AdNetworkClient::DestroyBanner();
    else Log::info("Banner View Is Null");
}

bool GameController::ShowRewardedAd() {
    using namespace PlacementAdService;
    if (!isReady(RewardedPlacement)) return false;
    show(RewardedPlacement, {[](ShowResult result) {
             switch (result) {
             case ShowResult::Failed: Log::error("The ad failed to be shown."); break;
             case ShowResult::Skipped: Log::warning("The ad was skipped before reaching the end."); break;
             case ShowResult::Finished:
                 RewardData::RewardedAdWatched();
                 Log::info("The ad was successfully shown.");
                 break;
             }
         }});
    return true;
}

Sequence GameController::showPauseButtons() {
    co_await wait(PauseStepSeconds);
    world().clock.timeScale = 0.0f;
    show(SceneObjectsContainer::Instance()->ui.pauseButtonsContainer, "pauseButtonsContainer");
}

Sequence GameController::hidePauseButtons() {
    co_await wait(0.01f);
    hide(SceneObjectsContainer::Instance()->ui.pauseButtonsContainer, "pauseButtonsContainer");
}

// ---- coins, panels and rewards ----

void GameController::UpdateCoins(int coins) {
    GameData::writeInt(GameData::Coins, GameData::readInt(GameData::Coins) + coins);
    if (SceneObjectsContainer* container = SceneObjectsContainer::Instance())
        showNumber(container->ui.coinsText, GameData::readInt(GameData::Coins));
}

void GameController::IsNearToDieDangerHealthZone() {
    GameStateHandler& state = GameStateHandler::Instance();
    if (state.recoveryHealthPanelPopUpFlag) return;
    state.recoveryHealthPanelPopUpFlag = true;
    UI& ui = SceneObjectsContainer::Instance()->ui;
    show(ui.recoverHealthPannel, "recoverHealthPannel");
    hide(ui.playerControlsPanel, "playerControlsPanel");
    world().clock.timeScale = 0.0f;
}

void GameController::ShowEnemyHitted(const std::string& shotType, int enemyReward) {
    UI& ui = SceneObjectsContainer::Instance()->ui;
    if (ui.enemyHealthNameText) ui.enemyHealthNameText->text = shotType;
    showNumber(ui.enemyRewardText, enemyReward);
    stopSequence("ShotPanel");
    startSequence("ShotPanel", showForTwoSeconds(ui.healthBarPanel));
}

Sequence GameController::showForTwoSeconds(Ref<GameObject> panel) {
    show(panel, "panel");
    co_await wait(2.0f);
    if (panel) panel->setActive(false);
}

void GameController::AnimEventCoinsSplash() { hide(SceneObjectsContainer::Instance()->ui.coinsAddedPopUp, "coinsAddedPopUp"); }

void GameController::EnableZombiesComingWave() {
    startSequence(showForTwoSeconds(SceneObjectsContainer::Instance()->ui.zombieWaveComingWarningPanel));
}

void GameController::EnableZombiesComingWaveOnStart() {
    startSequence(showForTwoSeconds(SceneObjectsContainer::Instance()->ui.zombieWaveComingWarningPanelForStart));
}

void GameController::RewardOnKill(const Transform& at) {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container || !container->templatesContainer || container->templatesContainer->rewardsOnKill.empty())
        return reportMissing("TemplatesContainer.rewardsOnKill");
    const auto& rewards = container->templatesContainer->rewardsOnKill;
    instantiate(rewards[static_cast<size_t>(rewardIndex(rewards.size()))], {nullptr, at.position(), at.rotation()});
}

void GameController::MoveToNextPoint() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container || !container->player || !container->levelController) return reportMissing("the next point");
    LevelController& level = *container->levelController;
    GameStateHandler::Instance().movedToNextPointFlag = true;
    hide(container->ui.playerControlsPanel, "playerControlsPanel");
    auto* agent = container->player->addComponent<NavAgent>();
    agent->setSpeed(level.navmeshAgentSpeed);
    agent->baseOffset = 1.0f;
    if (level.targetPositionToMove) agent->setDestination(level.targetPositionToMove->transform().position());
}

void GameController::StopMove() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container || !container->player) return;
    if (auto* agent = container->player->getComponent<NavAgent>()) world().destroy(agent);
}

void GameController::RateUs() {
    const std::string prefix = Settings::store().getString(StorePagePrefixKey, DefaultStorePagePrefix);
    UrlOpener::open(prefix + UrlOpener::percentEncode(AppInfo::kIdentifier));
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
