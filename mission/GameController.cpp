/*
 * Runs a mission from start to end. Enabling the controller instantiates the level and records its
 * level controller in the scene's shared container; starting it clears the mission state; each
 * frame refreshes the labels and advances the bomb timer. The scene reaches it by operation name,
 * and its buttons come through one dispatcher that compares button names. State is shared through
 * the static GlobalConstant values, the GameStateHandler flags and the SceneObjectsContainer
 * references, so the order in which methods write them matters. Steps that need a delay are
 * sequences, and the named ones can be stopped or checked by that name.
 */
#include "mission/GameController.h"

#include "ads/AdNetworkClient.h"
#include "ads/RewardedVideo.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Localization.h"
#include "fps/PlayerVitals.h"
#include "mission/CloneTemplate.h"
#include "mission/Effects.h"
#include "mission/Items.h"
#include "mission/LevelController.h"
#include "mission/MoneyCounterAdd.h"
#include "mission/UiHelpers.h"
#include "mission/WeaponPickUp.h"
#include "state/Coins.h"
#include "state/GameData.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"
#include "state/WorldInstance.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"

namespace rl {
namespace {

// Does nothing when the sound manager or its background source is missing. The mission start
// passes BackgroundMusicVolume, and both end sequences pass 0 to silence the music.
void setMusicVolume(SceneObjectsContainer& container, float volume) {
    if (container.soundManager && container.soundManager->bgSoundSource)
        container.soundManager->bgSoundSource->volume = volume;
}

// An unset label is skipped silently, so a scene may leave out number labels without anything
// being logged.
void showNumber(const Ref<Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

// Where the store's pages live; the app's identifier goes after it.
constexpr const char* StorePagePrefixKey = "storePagePrefix";
constexpr const char* DefaultStorePagePrefix = "https://play.google.com/store/apps/details?id=";
} // namespace

GameController* GameController::Instance() {
    return WorldInstance<GameController>::get();
}

void GameController::onCreate() {
    // A second controller stops here, before it can overwrite the container's reference or expose
    // its operations.
    if (!WorldInstance<GameController>::claim(*this)) {
        world().destroy(this); // the first one stays the instance
        return;
    }
    if (SceneObjectsContainer* container = SceneObjectsContainer::Instance())
        container->gameController = this;
    exposeOperations();
}

// Binds the operation names to methods. The strings are what callers look up, so renaming a method
// leaves its string as it is, and changing a string breaks whatever calls it. The names of the two
// end panels lead to the start methods, not to the sequences themselves.
void GameController::exposeOperations() {
    expose("GameSuccessPannel", [this] { startSuccessSequence(); });
    expose("GameOverPannel", [this] { startFailureSequence(); });
    expose("BtnClick", [this](const Value& name) { BtnClick(name.asString()); });
    expose("UpdateCoins",
           [this](const Value& coins) { UpdateCoins(static_cast<int>(coins.asInt())); });
    expose("IsNearToDieDangerHealthZone", [this] { IsNearToDieDangerHealthZone(); });
    expose("AnimEventCoinsSplash", [this] { AnimEventCoinsSplash(); });
    expose("MoveToNextPoint", [this] { MoveToNextPoint(); });
    expose("StopMove", [this] { StopMove(); });
    expose("EnableZombiesComingWave", [this] { EnableZombiesComingWave(); });
    expose("EnableZombiesComingWaveOnStart", [this] { EnableZombiesComingWaveOnStart(); });
    expose("RateUs", [this] { RateUs(); });
    // This one hands its result back, so the caller learns whether a video was shown.
    expose("ShowRewardedAd", [this] { return ShowRewardedAd(); });
    expose("HealthRefillBtnClicked", [this] { HealthRefillBtnClicked(); });
    expose("TimeBombBtnClicked", [this] { TimeBombBtnClicked(); });
    expose("C4buttonDown", [this] { C4buttonDown(); });
    // The name leads to startArming rather than to the sequence, so calling it again while the
    // code is being typed has no effect.
    expose("PlayText", [this] { startArming(); });
    expose("SelectNextGun", [this] { SelectNextGun(); });
    expose("MoveMoneyUpward", [this] { MoveMoneyUpward(); });
    // With a weapon number: that weapon; without: the pickup last touched.
    expose("PickUpWeapon", [this](const Value& weaponNumber) {
        if (weaponNumber.isNumber())
            PickUpWeapon(static_cast<int>(weaponNumber.asInt()));
        else
            PickUpWeapon();
    });
    // The death bookkeeping passes the killed character's position.
    expose("RewardOnKill", [this](const Value& position) {
        // Starts at the origin only as a place for asVec3 to write to; a value that is not a
        // position is logged and drops nothing.
        Vec3 at{0.0f};
        if (position.asVec3(at))
            RewardOnKill(at);
        else
            Log::error("GameController: RewardOnKill needs a position");
    });
}

void GameController::onDestroy() {
    WorldInstance<GameController>::release(*this);
}

void GameController::onEnable() {
    makeLevel();
}

void GameController::start() {
    startMission();
}

// Picks the level template by zero-based index. With LevelNumber at -1 and selectedlevel at 2,
// levels[2] is made, the third in the list; with three levels an index of 3 is logged and nothing
// is made. A LevelNumber of 0 or more overrides the selection, which lets a scene fix its level.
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
    // The bomb countdown, the walk to the next point and the fail reason read this reference
    // later, and each tests it for null first.
    container->levelController = level->getComponent<LevelController>();
}

// ---- mission start ----

void GameController::startMission() {
    // Both the container and the state handler are needed before anything is reset, so a missing
    // one leaves the previous values untouched.
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) return reportMissing("SceneObjectsContainer");
    GameStateHandler* state = GameStateHandler::InstanceOrReport();
    if (!state) return;
    UI& ui = container->ui;
    showNumber(ui.healthkitCountText, state->healthKitsAvailable);
    // Loads the value that resume and leaveMission save. It has to be read before the slider is
    // set from it further down.
    GlobalConstant::senstivity = GameData::readFloat(GameData::Senstivity);
    if (ui.timerText)
        ui.timerText->text = std::to_string(static_cast<int>(GlobalConstant::C4DestroyTime));
    // These values are static and outlast a scene, so a retry would otherwise begin with the last
    // mission's outcome and kill counts.
    GlobalConstant::C4Exlosion = GlobalConstant::isGameOver = GlobalConstant::isSuccess = false;
    GlobalConstant::isPause = GlobalConstant::isPartnerDie = GlobalConstant::isNearToDie = false;
    GlobalConstant::animalsKilled = GlobalConstant::animalsKilledWithHeadShoot = 0;
    GlobalConstant::animalsKilledWithHeartShoot = GlobalConstant::totalTimeBombsToExplode = 0;
    GlobalConstant::deathCountPartner = 0;
    state->levelFailedCalledFlag = false;
    // Lets the low-health panel open again, since IsNearToDieDangerHealthZone refuses while this
    // is set.
    state->recoveryHealthPanelPopUpFlag = false;
    hide(ui.recoverHealthPannel, "recoverHealthPannel");
    hide(ui.recoverGarnadePannel, "recoverGarnadePannel");
    // The success sequence leaves the clock at 0.3 and btnNext loads the next scene without
    // changing it, so full speed is set here.
    world().clock.timeScale = 1.0f;
    if (ui.senstivitySlider) ui.senstivitySlider->setValue(GlobalConstant::senstivity);
    setMusicVolume(*container, BackgroundMusicVolume);
    // Adding 0 leaves the balance alone but writes it to the coin label.
    UpdateCoins(0);
    if (AdNetworkClient::HasBanner()) AdNetworkClient::HideBanner();
    AdNetworkClient::RequestBanner();
}

// ---- each frame ----

void GameController::update() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) return;
    UI& ui = container->ui;
    // The slider is read only while paused. The new value applies at once, but it is saved only
    // when the mission is resumed or left.
    if (GlobalConstant::isPause && ui.senstivitySlider)
        GlobalConstant::senstivity = ui.senstivitySlider->value();
    // Works as a one-shot request: clearing the flag first means one trigger opens the pop-up
    // once. AnimEventCoinsSplash closes it.
    if (GlobalConstant::coinsBoxTrigger) {
        GlobalConstant::coinsBoxTrigger = false;
        show(ui.coinsAddedPopUp, "coinsAddedPopUp");
    }
    refreshLabels();
    runBombCountdown();
}

// Uses the container without a check, because update returns early when there is none. Keep that
// check ahead of any new call.
void GameController::refreshLabels() {
    UI& ui = SceneObjectsContainer::Instance()->ui;
    showNumber(ui.totalKillText, GlobalConstant::animalsKilled);
    showNumber(ui.targetKillText, GlobalConstant::totalAnimalsToKill);
    showNumber(ui.totalC4Text, GlobalConstant::totalTimeBombsToExplode);
    showNumber(ui.targetC4Text, GlobalConstant::timeBombsToExplode);
}

// Runs the countdown as two states held by C4DestroyTime and timeBombExplodedFlag. While time is
// left the flag is set; the first frame that finds no time left explodes the bomb and clears it.
// With 0.01 left and a frame of 0.016, this frame takes the time to -0.006 and the next one
// explodes. With no countdown begun, the flag is what keeps an expired time from counting as an
// explosion.
void GameController::runBombCountdown() {
    SceneObjectsContainer* registry = SceneObjectsContainer::Instance();
    GameStateHandler* handler = GameStateHandler::InstanceOrReport();
    if (!registry || !handler) return;
    SceneObjectsContainer& container = *registry;
    GameStateHandler& state = *handler;
    if (GlobalConstant::C4DestroyTime > 0.0f) {
        // Rounded to the nearest second, so 14.6 shows 15 and 0.4 shows 0, before the bomb
        // actually explodes.
        if (container.ui.timerText)
            container.ui.timerText->text =
                std::to_string(static_cast<int>(std::lround(GlobalConstant::C4DestroyTime)));
        GlobalConstant::C4DestroyTime -= world().clock.deltaTime;
        GlobalConstant::C4Exlosion = false;
        // Despite its name, this means an explosion is still due, not that one has happened.
        state.timeBombExplodedFlag = true;
    } else if (state.timeBombExplodedFlag) {
        // Cleared before anything else so that the explosion is counted and reported once per
        // countdown.
        state.timeBombExplodedFlag = false;
        hide(container.ui.timerPanel, "timerPanel");
        GlobalConstant::C4Exlosion = true;
        GlobalConstant::totalTimeBombsToExplode += 1;
        GlobalConstant::isInC4State = false;
        // The explosion is already counted when the level controller hears of it, so it can
        // compare the new total with the target.
        if (container.levelController)
            container.levelController->TimeBombExploded(GlobalConstant::c4pointId);
        else
            reportMissing("SceneObjectsContainer.levelController");
    }
}

// ---- buttons ----

void GameController::BtnClick(const std::string& name) {
    // Dispatches on the exact button name. A name with no branch changes nothing but still plays
    // the click sound at the end.
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) return reportMissing("SceneObjectsContainer");
    UI& ui = container->ui;
    // The spelling is part of the match: the scene's button has to pass exactly this string.
    if (name == "btnPasue")
        pause();
    else if (name == "btnResume")
        resume();
    else if (name == "btnRetry")
        leaveMission(GlobalConstant::gameplaySceneName);
    else if (name == "btnMainMenu")
        leaveMission(GlobalConstant::mainMenuSceneName);
    else if (name == "btnNext") {
        GlobalConstant::selectedlevel += 1;
        // After the last level the menu takes over: there is no level to load.
        const size_t levels =
            container->templatesContainer ? container->templatesContainer->levels.size() : 0;
        // Indices start at 0, so with five levels finishing level 4 makes selectedlevel 5, which
        // is beyond the last, and the menu loads. Without a templates container the count is 0 and
        // the menu loads as well.
        const bool beyondLast = GlobalConstant::selectedlevel >= static_cast<int>(levels);
        world().loadScene(beyondLast ? GlobalConstant::mainMenuSceneName
                                     : GlobalConstant::gameplaySceneName);
        GlobalConstant::isPause = false;
        removeBanner();
    } else if (name == "btnNotNow") {
        // One button name serves both refill panels, so both are hidden whichever was open.
        hide(ui.recoverHealthPannel, "recoverHealthPannel");
        hide(ui.recoverGarnadePannel, "recoverGarnadePannel");
        resumePlay();
    } else if (name == "btnNotNowRewarded") {
        hide(ui.watchVideoToGetRewardPanel, "watchVideoToGetRewardPanel");
        resumePlay();
    } else if (name == "btnC4Ready") {
        hide(ui.playerControlsPanel, "playerControlsPanel");
        hide(ui.c4ReadyBtn, "c4ReadyBtn");
        // Stays set until the bomb explodes or the player goes back to the gun with
        // btnChangeToGunControll.
        GlobalConstant::isInC4State = true;
        TimeBombBtnClicked();
    } else if (name == "btnChangeToGunControll") {
        GlobalConstant::isInC4State = false;
        hide(ui.c4ActivationBtn, "c4ActivationBtn");
        if (PlayerWeapons* weapons = playerWeapons()) weapons->C4Off();
        show(ui.playerControlsPanel, "playerControlsPanel");
    } else if (name == "btnWatchVideoHealth") {
        // The reward code is stored before the video is requested, so it is already in place
        // whenever the video finishes. The two branches below do the same.
        GlobalConstant::watchVideo = RewardCode::Health;
        ShowRewardedAd();
    } else if (name == "btnWatchVideoGranade") {
        GlobalConstant::watchVideo = RewardCode::ThreeGrenades;
        ShowRewardedAd();
    } else if (name == "btnWatchVideoGetReward") {
        GlobalConstant::watchVideo = RewardCode::ItemVideo;
        // Only this branch tells the player that no video could be shown; the health and grenade
        // branches ignore the result.
        if (!ShowRewardedAd())
            show(ui.InternetConnectivityErrorPanel, "InternetConnectivityErrorPanel");
    }
    // The sound comes after the action, so the named exceptions are kept in one place instead of
    // in each branch.
    const bool silent =
        name == "btnWatchVideoHealth" || name == "btnWatchVideoGranade" || name == "btnNotNow";
    if (!silent && container->soundManager) container->soundManager->btnClickSound();
}

// Opens the pause panel at once but leaves the clock running; showPauseButtons stops it after
// PauseStepSeconds. Callers must have checked the container, as BtnClick does.
void GameController::pause() {
    UI& ui = SceneObjectsContainer::Instance()->ui;
    world().clock.timeScale = 1.0f;
    show(ui.pausePanel, "pausePanel");
    // A hide still waiting from a resume just before would otherwise take away the buttons this
    // pause is about to show.
    stopSequence("HidePauseButtons");
    startSequence("ShowPauseButtons", showPauseButtons());
    hide(ui.gamePlayHud, "gamePlayHud");
    hide(ui.playerControlsPanel, "playerControlsPanel");
    // From now on update copies the sensitivity slider into the shared value.
    GlobalConstant::isPause = true;
    // Silences all sound through the listener, so each way out of the pause has to set it back to
    // 1.
    AudioListener::masterVolume = 0.0f;
}

void GameController::resume() {
    UI& ui = SceneObjectsContainer::Instance()->ui;
    AudioListener::masterVolume = 1.0f;
    // A resume within the pause step cancels it; otherwise time would stop after the resume.
    stopSequence("ShowPauseButtons");
    // Time runs again before the hide sequence starts its short wait.
    world().clock.timeScale = 1.0f;
    hide(ui.pausePanel, "pausePanel");
    startSequence("HidePauseButtons", hidePauseButtons());
    show(ui.gamePlayHud, "gamePlayHud");
    show(ui.playerControlsPanel, "playerControlsPanel");
    GlobalConstant::isPause = false;
    // Saved after the pause flag is cleared, so the value the slider last gave update is the one
    // kept.
    GameData::writeFloat(GameData::Senstivity, GlobalConstant::senstivity);
}

// Shared by retry and main menu. The listener volume is static, so leaving from the pause panel
// without restoring it would keep the next scene silent.
void GameController::leaveMission(const std::string& scene) {
    AudioListener::masterVolume = 1.0f;
    world().clock.timeScale = 1.0f;
    GlobalConstant::isPause = false;
    GameData::writeFloat(GameData::Senstivity, GlobalConstant::senstivity);
    world().loadScene(scene);
    removeBanner();
}

// Undoes what the low-health panel and the rewarded-video item do when they open: both hide the
// controls and stop the clock.
void GameController::resumePlay() {
    show(SceneObjectsContainer::Instance()->ui.playerControlsPanel, "playerControlsPanel");
    world().clock.timeScale = 1.0f;
    GlobalConstant::isPause = false;
}

void GameController::removeBanner() {
    if (AdNetworkClient::HasBanner())
        AdNetworkClient::DestroyBanner();
    else
        Log::info("Banner View Is Null");
}

bool GameController::ShowRewardedAd() {
    return showRewardedVideo();
}

Sequence GameController::showPauseButtons() {
    // The wait must come before the clock stops. This step is also what resume cancels by name
    // when the player is quick.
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
    // The argument is a change, not a new balance; the label shows the balance that addSavedCoins
    // returns.
    const int32_t balance = addSavedCoins(coins);
    if (SceneObjectsContainer* container = SceneObjectsContainer::Instance())
        showNumber(container->ui.coinsText, balance);
}

// Opens the refill panel at most once until startMission clears the flag, so repeated low-health
// reports don't reopen a panel the player has dismissed. Play continues through resumePlay.
void GameController::IsNearToDieDangerHealthZone() {
    GameStateHandler* state = GameStateHandler::InstanceOrReport();
    if (!state || state->recoveryHealthPanelPopUpFlag) return;
    state->recoveryHealthPanelPopUpFlag = true;
    UI& ui = SceneObjectsContainer::Instance()->ui;
    show(ui.recoverHealthPannel, "recoverHealthPannel");
    hide(ui.playerControlsPanel, "playerControlsPanel");
    world().clock.timeScale = 0.0f;
}

// Stopping the previous run gives each hit the full two seconds: with hits at 0 and 1.5 seconds
// the panel closes at 3.5. Without the stop, the first run would close it at 2.
void GameController::ShowEnemyHitted(const std::string& shotType, int enemyReward) {
    UI& ui = SceneObjectsContainer::Instance()->ui;
    if (ui.enemyHealthNameText) ui.enemyHealthNameText->text = shotType;
    showNumber(ui.enemyRewardText, enemyReward);
    stopSequence("ShotPanel");
    startSequence("ShotPanel", showForTwoSeconds(ui.healthBarPanel));
}

// Takes the reference by value, because the sequence outlives the call and a reference to the
// caller's would have to stay valid across the wait.
Sequence GameController::showForTwoSeconds(Ref<GameObject> panel) {
    show(panel, "panel");
    co_await wait(2.0f);
    // Tested again because the panel may have gone during the wait; here its absence is normal and
    // not reported.
    if (panel) panel->setActive(false);
}

void GameController::AnimEventCoinsSplash() {
    hide(SceneObjectsContainer::Instance()->ui.coinsAddedPopUp, "coinsAddedPopUp");
}

// Started without a name, so unlike the shot panel a new warning does not stop an earlier one.
void GameController::EnableZombiesComingWave() {
    startSequence(
        showForTwoSeconds(SceneObjectsContainer::Instance()->ui.zombieWaveComingWarningPanel));
}

void GameController::EnableZombiesComingWaveOnStart() {
    startSequence(showForTwoSeconds(
        SceneObjectsContainer::Instance()->ui.zombieWaveComingWarningPanelForStart));
}

void GameController::RewardOnKill(const Transform& at) {
    dropKillReward(at.position(), at.rotation());
}

// The form used by the exposed operation, which receives only a position; the identity rotation
// stands in for the missing one.
void GameController::RewardOnKill(const Vec3& position) {
    dropKillReward(position, Quat{1, 0, 0, 0});
}

// Hands the player over to navigation: the controls are hidden, and an agent is added that walks
// to the level's target at the level's speed. The checks come first so that a missing object
// leaves the controls visible.
void GameController::MoveToNextPoint() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container || !container->player || !container->levelController)
        return reportMissing("the next point");
    GameStateHandler* state = GameStateHandler::InstanceOrReport();
    if (!state) return;
    LevelController& level = *container->levelController;
    state->movedToNextPointFlag = true;
    hide(container->ui.playerControlsPanel, "playerControlsPanel");
    auto* agent = container->player->addComponent<NavAgent>();
    agent->setSpeed(level.navmeshAgentSpeed);
    agent->baseOffset = PlayerAgentBaseOffset;
    if (level.targetPositionToMove)
        agent->setDestination(level.targetPositionToMove->transform().position());
}

// Ends the walk by removing the agent that MoveToNextPoint added. It does nothing when there is
// none, and it does not show the controls again.
void GameController::StopMove() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container || !container->player) return;
    if (auto* agent = container->player->getComponent<NavAgent>()) world().destroy(agent);
}

// The page prefix can be replaced in the settings. The identifier is percent-encoded because it
// becomes part of the address's query.
void GameController::RateUs() {
    const std::string prefix =
        Settings::store().getString(StorePagePrefixKey, DefaultStorePagePrefix);
    UrlOpener::openStorePage(prefix + UrlOpener::percentEncode(AppInfo::kIdentifier));
}

// ---- the player's kit ----

PlayerWeapons* GameController::playerWeapons() {
    // Reports a missing reference itself, so callers only need to test the result and skip their
    // work.
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    PlayerWeapons* weapons = container ? container->playerWeapons.get() : nullptr;
    if (!weapons) reportMissing("SceneObjectsContainer.playerWeapons");
    return weapons;
}

PlayerVitals* GameController::playerVitals() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    PlayerVitals* vitals =
        container && container->player ? container->player->getComponent<PlayerVitals>() : nullptr;
    if (!vitals) reportMissing("PlayerVitals on SceneObjectsContainer.player");
    return vitals;
}

void GameController::showHealthKits() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    const GameStateHandler* state = GameStateHandler::InstanceOrReport();
    if (container && state)
        showNumber(container->ui.healthkitCountText, state->healthKitsAvailable);
}

// Spends one kit if there is one and the player is below 200 hit points. At 150 with two kits, one
// is left and HealPlayer gets 300; at exactly 200 nothing happens. All the checks come before the
// count is reduced, so a refused press costs no kit.
void GameController::HealthRefillBtnClicked() {
    GameStateHandler* state = GameStateHandler::InstanceOrReport();
    PlayerVitals* vitals = playerVitals();
    if (!state || state->healthKitsAvailable <= 0 || !vitals ||
        vitals->hitPoints >= HealthKitBelowHitPoints)
        return;
    state->healthKitsAvailable -= 1;
    vitals->HealPlayer(HealthKitHeal);
    showHealthKits();
    const Ref<Button>& button = SceneObjectsContainer::Instance()->ui.healthRefillButton;
    // Hidden after each use, even when kits remain.
    hide(button, "healthRefillButton");
    if (Animator* animator = button ? button->gameObject().getComponent<Animator>() : nullptr)
        animator->setBool("animate", false);
}

// Switches to a weapon without granting it: the weapon must already be owned and be part of the
// selection cycle. Asking for the one in hand is ignored, so it is not selected afresh.
void GameController::PickUpWeapon(int weaponNumber) {
    PlayerWeapons* weapons = playerWeapons();
    if (!weapons) return;
    WeaponBehavior* weapon = weapons->weaponAt(weaponNumber);
    if (!weapon) {
        Log::error("GameController: there is no weapon " + std::to_string(weaponNumber));
        return;
    }
    const bool current = weapon == weapons->CurrentWeaponBehaviorComponent.get();
    if (weapon->haveWeapon && weapon->cycleSelect && !current)
        weapons->startSelectWeapon(weaponNumber);
}

void GameController::PickUpWeapon() {
    SceneObjectsContainer& container = *SceneObjectsContainer::Instance();
    GameObject* pickup = container.lastPickUpWeapon.get();
    if (!pickup) return reportMissing("SceneObjectsContainer.lastPickUpWeapon");
    // A pickup without its weapon component is reported but still removed below, so it does not
    // stay in the scene.
    if (const WeaponPickUp* weapon = pickup->getComponent<WeaponPickUp>())
        PickUpWeapon(weapon->weaponNumber);
    else
        reportMissing("WeaponPickUp on the last weapon pickup");
    // The object stays for another two seconds, so its colliders go off now to prevent it from
    // being touched again.
    for (Collider* collider : pickup->getComponents<Collider>())
        collider->setEnabled(false);
    hide(container.ui.weaponPickUpButton, "weaponPickUpButton");
    world().destroy(pickup, WeaponPickupRemoveSeconds);
}

void GameController::SelectNextGun() {
    if (PlayerWeapons* weapons = playerWeapons()) weapons->SelectNextWeapon();
}

// ---- pickups ----

void GameController::playPickupSound() {
    // All item types share the health pickup clip. Without a templates container the source plays
    // whatever clip it already has.
    SceneObjectsContainer& container = *SceneObjectsContainer::Instance();
    AudioSource* source = container.pickUpAudioSource.get();
    if (!source) return reportMissing("SceneObjectsContainer.pickUpAudioSource");
    if (container.templatesContainer)
        source->clip = container.templatesContainer->healthPickupAudioClip;
    source->play();
}

// Applies an item by its type. itemsPosition is the object to remove, and the short delay before
// that leaves it in place while the effects start. The reward amount counts only for the two money
// types.
void GameController::ItemPickUp(Items& itemPickUpObject, GameObject& itemsPosition,
                                int rewardAmount) {
    SceneObjectsContainer& container = *SceneObjectsContainer::Instance();
    UI& ui = container.ui;
    switch (itemPickUpObject.itemType) {
    case ItemType::Health:
        if (GameStateHandler* state = GameStateHandler::InstanceOrReport())
            state->healthKitsAvailable += 1;
        playPickupSound();
        showHealthKits();
        playParticles(container.particleRewardOnHealthPickUp, "particleRewardOnHealthPickUp");
        world().destroy(&itemsPosition, PickupRemoveSeconds);
        break;
    case ItemType::MoneyBriefcase:
        playPickupSound();
        playParticles(container.particleRewardOnMoneyBriefcasePickUp,
                      "particleRewardOnMoneyBriefcasePickUp");
        UpdateCoins(rewardAmount);
        world().destroy(&itemsPosition, PickupRemoveSeconds);
        break;
    case ItemType::MoneyPack:
        playPickupSound();
        MoveMoneyUpward();
        UpdateCoins(rewardAmount);
        world().destroy(&itemsPosition, PickupRemoveSeconds);
        break;
    case ItemType::ShowRewardedVideo: // the item stays: it offers its video each time
        // Play stays stopped behind the offer until btnNotNowRewarded calls resumePlay.
        world().clock.timeScale = 0.0f;
        playPickupSound();
        show(ui.watchVideoToGetRewardPanel, "watchVideoToGetRewardPanel");
        hide(ui.playerControlsPanel, "playerControlsPanel");
        break;
    }
}

// ---- the time bomb ----

void GameController::TimeBombBtnClicked() {
    GameStateHandler* state = GameStateHandler::InstanceOrReport();
    if (!state || state->timeBombScreenTextTypingStartFlag) return; // once per mission
    if (PlayerWeapons* weapons = playerWeapons()) weapons->C4On();
    state->timeBombScreenTextTypingStartFlag = true;
}

void GameController::C4buttonDown() {
    TimeBombBtnClicked();
}

// The check and the start must use the same name. A second run would type into the same screen and
// drop another bomb.
void GameController::startArming() {
    if (!isSequenceRunning("PlayText")) startSequence("PlayText", PlayText());
}

// Types the code one character per 0.3 seconds, then drops the bomb and starts the timer: a
// five-character code takes about 1.5 seconds. The screen is cleared first because characters are
// appended to it.
Sequence GameController::PlayText() {
    if (Text* screen = SceneObjectsContainer::Instance()->ui.timeBombScreenText.get())
        screen->text.clear();
    // Copied because the loop pauses between characters, and a change to the shared text during a
    // pause must not disturb it.
    const std::string code = GlobalConstant::screenText;
    for (const char character : code) {
        typeOnBombScreen(character);
        co_await wait(TypingStepSeconds);
    }
    dropBomb();
    startBombCountdown();
}

// A missing screen or sound is reported, but the typing goes on, so the bomb is still armed.
void GameController::typeOnBombScreen(char character) {
    SceneObjectsContainer& container = *SceneObjectsContainer::Instance();
    if (Text* screen = container.ui.timeBombScreenText.get())
        screen->text += character;
    else
        reportMissing("timeBombScreenText");
    AudioSource* source = container.timeBombAudioSource.get();
    if (source && container.templatesContainer)
        source->playOneShot(container.templatesContainer->timeBombAudioClip);
    else
        reportMissing("SceneObjectsContainer.timeBombAudioSource");
}

// Places the bomb upright at the player's position. If the player or the template is missing it
// only reports that; PlayText starts the countdown either way.
void GameController::dropBomb() {
    SceneObjectsContainer& container = *SceneObjectsContainer::Instance();
    hide(container.ui.c4ReadyBtn, "c4ReadyBtn");
    if (container.timeBombAnimator)
        container.timeBombAnimator->setBool("IsDrop", true);
    else
        reportMissing("SceneObjectsContainer.timeBombAnimator");
    hide(container.ui.c4ActivationBtn, "c4ActivationBtn");
    GameObject* player = world().findWithTag("Player");
    if (!player || !container.templatesContainer || !container.templatesContainer->timeBomb)
        return reportMissing("the player or TemplatesContainer.timeBomb");
    instantiate(container.templatesContainer->timeBomb,
                {nullptr, player->transform().position(), Quat{1, 0, 0, 0}});
}

void GameController::startBombCountdown() {
    if (PlayerWeapons* weapons = playerWeapons()) weapons->C4Off();
    UI& ui = SceneObjectsContainer::Instance()->ui;
    show(ui.timerPanel, "timerPanel");
    // This assignment is what starts the timer: the next update finds time left and begins
    // counting down from 15.
    GlobalConstant::C4DestroyTime = BombCountdownSeconds;
    GlobalConstant::isC4buttonPress = true;
    hide(ui.c4ActivationBtn, "c4ActivationBtn");
    show(ui.playerControlsPanel, "playerControlsPanel");
}

// ---- kill effects ----

void GameController::MoveMoneyUpward() {
    // Plays a copy, not the scene's object, so coins rising from two pickups close together can
    // overlap. Each copy is removed after two seconds.
    GameObject* coins = SceneObjectsContainer::Instance()->particleMoneyUpwords.get();
    if (!coins) return reportMissing("SceneObjectsContainer.particleMoneyUpwords");
    GameObject* copy = CloneTemplate::copyOf(*coins);
    if (!copy) return;
    // Activated explicitly so that the effect shows even when the object it was copied from is
    // kept inactive.
    copy->setActive(true);
    world().destroy(copy, RisingCoinsSeconds);
}

// Plays the scene's money effect and the rising coins before looking for a template, so those two
// appear even when no death effect is found. With four templates one of the first three is used,
// and it is removed after three seconds.
void GameController::TriggerDeathParticleEffect(Transform& at) {
    SceneObjectsContainer& container = *SceneObjectsContainer::Instance();
    playParticles(container.particleMoneyOnKill, "particleMoneyOnKill");
    MoveMoneyUpward();
    const Prefab* effect = container.templatesContainer
                               ? pickAllButLast(container.templatesContainer->deathEffectsParticles)
                               : nullptr;
    if (!effect) return reportMissing("TemplatesContainer.deathEffectsParticles");
    if (GameObject* made = instantiate(*effect, {&at, at.position(), at.rotation()}))
        world().destroy(made, DeathEffectSeconds);
}

// ---- mission end ----

void GameController::startSuccessSequence() {
    startSequence("GameSuccessPannel", GameSuccessPannel());
}
void GameController::startFailureSequence() {
    startSequence("GameOverPannel", GameOverPannel());
}

Sequence GameController::GameSuccessPannel() {
    if (GameStateHandler* state = GameStateHandler::InstanceOrReport())
        state->levelWinCalledFlag = true;
    // The clock stays slowed after this sequence ends; leaveMission or the next startMission
    // restores it.
    world().clock.timeScale = EndSlowMotionScale;
    co_await wait(EndSlowMotionSeconds);
    if (GlobalConstant::isGameOver) co_return; // a death during the wait cancels the success

    // Widened to 64 bits before multiplying, so a large kill count cannot overflow an int. Five
    // kills give 1800. It must be set before queueCountUp reads it.
    GlobalConstant::rewardCount =
        addCoins(0, int64_t{GlobalConstant::animalsKilled} * int64_t{CoinsPerKill});
    const int unlocked = GameData::readInt(GameData::UnlockLevel);
    // UnlockLevel counts from 1 and selectedlevel from 0. Winning level 2 with UnlockLevel at 3
    // raises it to 4; replaying level 0 then leaves it alone, because 1 is not 4.
    if (unlocked == GlobalConstant::selectedlevel + 1)
        GameData::writeInt(GameData::UnlockLevel, unlocked + 1);
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) co_return reportMissing("SceneObjectsContainer");
    show(container->ui.gameWinPanel, "gameWinPanel");
    queueCountUp();
    GlobalConstant::isSuccess = true;
    hide(container->ui.playerControlsPanel, "playerControlsPanel");
    hide(container->ui.gamePlayHud, "gamePlayHud");
    setMusicVolume(*container, 0.0f);
}

// The order decides ties: a player who dies as the timer passes zero was killed. A remaining time
// of exactly 0 is not yet out of time. Missed shots is what is left when neither applies,
// including when there is no level controller.
FailReason GameController::currentFailReason() const {
    if (GlobalConstant::isGameOver) return FailReason::Killed;
    const SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    const LevelController* level = container ? container->levelController.get() : nullptr;
    if (level && level->remainingTimeForLevel < 0.0f) return FailReason::OutOfTime;
    return FailReason::MissedShots;
}

// A new reason needs a case here and an entry in the string table; without a case it gets the
// empty key and so no banner text.
std::string GameController::failReasonKey(FailReason reason) {
    switch (reason) {
    case FailReason::Killed:
        return "fail.killed";
    case FailReason::OutOfTime:
        return "fail.outOfTime";
    case FailReason::MissedShots:
        return "fail.missedShots";
    case FailReason::None:
        break;
    }
    return {};
}

std::string GameController::failReasonText(FailReason reason) const {
    const std::string key = failReasonKey(reason);
    // An empty key is returned as it is, so the string table is not asked for it.
    return key.empty() ? key : Localization::of(world()).text(key);
}

Sequence GameController::GameOverPannel() {
    // Decided before the wait, because the timer or the player's state may change during the slow
    // motion and would give another reason. It also makes the text available before the panel
    // opens.
    failReason_ = currentFailReason();
    if (GameStateHandler* state = GameStateHandler::InstanceOrReport())
        state->levelFailedCalledFlag = true;
    world().clock.timeScale = EndSlowMotionScale;
    co_await wait(EndSlowMotionSeconds);

    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) co_return reportMissing("SceneObjectsContainer");
    setMusicVolume(*container, 0.0f);
    UI& ui = container->ui;
    show(ui.gameOverPanel, "gameOverPanel");
    // Runs as a sequence of its own, so the rest of the screen is cleared now while the buttons
    // wait.
    startSequence("GameOverButtons", showGameOverButtons());
    hide(ui.playerControlsPanel, "playerControlsPanel");
    hide(ui.gamePlayHud, "gamePlayHud");
    hide(ui.c4ReadyBtn, "c4ReadyBtn");
    // This panel may still be open from the low-health warning and would otherwise share the
    // screen with the game-over panel.
    hide(ui.recoverHealthPannel, "recoverHealthPannel");
    hide(ui.c4ActivationBtn, "c4ActivationBtn");
}

Sequence GameController::showGameOverButtons() {
    co_await wait(0.3f);
    // Time stops only after the short wait that follows the panel's appearance. Retry and main
    // menu start it again through leaveMission.
    world().clock.timeScale = 0.0f;
    if (SceneObjectsContainer* container = SceneObjectsContainer::Instance())
        show(container->ui.gameOverButtonsContainer, "gameOverButtonsContainer");
}

// The win panel's count-up: the coins earned, then the balance they make.
MoneyCounterAdd* GameController::moneyCounter() {
    const Ref<GameObject>& panel = SceneObjectsContainer::Instance()->ui.gameWinPanel;
    return panel ? panel->getComponentInChildren<MoneyCounterAdd>(true) : nullptr;
}

void GameController::queueCountUp() {
    // Queues two figures, and their order matters: with 1800 earned and 5000 saved, the list gets
    // 1800 and then 6800.
    MoneyCounterAdd* counter = moneyCounter();
    if (!counter) return reportMissing("MoneyCounterAdd on gameWinPanel");
    counter->addCointList.push_back(GlobalConstant::rewardCount);
    counter->addCointList.push_back(
        addCoins(GameData::readInt(GameData::Coins), GlobalConstant::rewardCount));
}

// Makes the level number and the fail reason available by name. The reason is computed on each
// read, so it follows the current language and is empty until a failure has been decided.
void GameController::registerValues() {
    FieldTable<GameController>()
        .field("LevelNumber", &GameController::LevelNumber)
        .computed("failReason",
                  [](const GameController& game) { return game.failReasonText(game.failReason()); })
        .registerAs("GameController");
}

} // namespace rl
