/*
 * Runs a mission from its reset to its end panel. start() clears the shared GlobalConstant
 * counters and flags, and update() then reads them frame by frame, since other code reports kills,
 * death and boxes through them. Work that spans several frames, such as arming the bomb or the
 * delayed end panels, runs as sequences that update() launches behind bool latches. Buttons and
 * animation events arrive by name through the handlers exposed in onCreate(). The path of the bomb
 * is btnC4Ready, arm(), dropBomb(), runBombCountdown(), explodeBomb(), and the count it raises
 * feeds runEndTest().
 */
#include "mission/GamePlay.h"

#include <cmath>

#include "ads/RewardedVideo.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Widgets.h"
#include "fps/PlayerVitals.h"
#include "mission/MoneyCounterAdd.h"
#include "mission/UiHelpers.h"
#include "state/Coins.h"
#include "state/GameData.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"
#include "state/SoundManager.h"
#include "state/TemplatesContainer.h"

namespace rl {
namespace {

// An unset label is skipped silently, so a scene can leave out a counter.
void showNumber(const Ref<Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

void setMusicVolume(const Ref<SoundManager>& sounds, float volume) {
    if (sounds && sounds->bgSoundSource) sounds->bgSoundSource->volume = volume;
}

// The result points into the container, so it must not outlive it. Callers have to test for
// nullptr, which is reported here.
UI* screen() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) reportMissing("SceneObjectsContainer");
    return container ? &container->ui : nullptr;
}

} // namespace

GamePlay* GamePlay::running(World& world) {
    // A controller already asked to be destroyed does not count, so a caller never gets one that
    // is on its way out.
    for (GamePlay* game : world.findObjectsOfType<GamePlay>())
        if (!game->destroyRequested()) return game;
    return nullptr;
}

void GamePlay::onCreate() {
    if (const Scene* scene = gameObject().scene()) sceneName_ = scene->name();
    expose("BtnClick", [this](const Value& name) { BtnClick(name.asString()); });
    expose("C4buttonDown", [this] { C4buttonDown(); });
    expose("C4buttonUp", [this] { C4buttonUp(); });
    expose("HealthRecover", [this] { HealthRecover(); });
    expose("AnimEventCoinsSplash", [this] { AnimEventCoinsSplash(); });
    // Started by name, the two panels run at once; only runEndTest() puts a delay before them.
    expose("GameSuccessPannel",
           [this] { startSequence("GameSuccessPannel", GameSuccessPannel()); });
    expose("GameOverPannel", [this] { startSequence("GameOverPannel", GameOverPannel()); });
}

void GamePlay::start() {
    startMission();
}

// As the other controller's mission start, less the banner and the coin label: the level is
// already there, its own counters and kits are shown, the music plays louder.
void GamePlay::startMission() {
    GameStateHandler* state = GameStateHandler::InstanceOrReport();
    UI* ui = screen();
    // Nothing is reset unless both exist, so the lines below use them unchecked.
    if (!state || !ui) return;
    showNumber(HealthkitCountText, HealthKit);
    GlobalConstant::senstivity = GameData::readFloat(GameData::Senstivity);
    // The label is cut to a whole number here but rounded in runBombCountdown(): 14.6 shows as 14
    // here and as 15 there.
    if (timerText)
        timerText->text = std::to_string(static_cast<int>(GlobalConstant::C4DestroyTime));
    // These values live outside the controller and can still hold the last mission's results. They
    // must be cleared before the first update(): an isGameOver left true would start the game-over
    // panel in the first frame.
    GlobalConstant::C4Exlosion = GlobalConstant::isGameOver = GlobalConstant::isSuccess = false;
    GlobalConstant::isPause = GlobalConstant::isPartnerDie = GlobalConstant::isNearToDie = false;
    GlobalConstant::animalsKilled = GlobalConstant::animalsKilledWithHeadShoot = 0;
    GlobalConstant::animalsKilledWithHeartShoot = GlobalConstant::totalc4exploded = 0;
    GlobalConstant::deathCountPartner = 0;
    state->levelFailedCalledFlag = false;
    state->recoveryHealthPanelPopUpFlag = false;
    healthUse = isRun = false;
    recoverhealthCount = 0;
    hide(ui->recoverHealthPannel, "recoverHealthPannel");
    hide(ui->recoverGarnadePannel, "recoverGarnadePannel");
    show(ui->gamePlayHud, "gamePlayHud");
    world().clock.timeScale = 1.0f;
    // The slider has to start from the stored setting, because update() copies its value back
    // while the game is paused and would otherwise overwrite the setting.
    if (senstivity) senstivity->setValue(GlobalConstant::senstivity);
    setMusicVolume(soundmanager, MusicVolume);
}

// ---- each frame ----

void GamePlay::update() {
    useHealthKit();
    if (GlobalConstant::isPause && senstivity) GlobalConstant::senstivity = senstivity->value();
    showPanelsOfTheFrame();
    refreshLabels();
    // The countdown comes before the end test, so a bomb that goes off in this frame already
    // counts toward the win. The labels were refreshed earlier and show the new count one frame
    // later.
    runBombCountdown();
    runEndTest();
    startArmingOnce();
    // soundWarStart makes this a one-time switch: the first shot changes the sound, and later
    // frames pass by.
    if (GlobalConstant::isFirstShootFire && !soundWarStart) {
        soundWarStart = true;
        if (soundmanager) soundmanager->ActionSound();
    }
}

PlayerVitals* GamePlay::playerVitals() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    return container && container->player ? container->player->getComponent<PlayerVitals>()
                                          : nullptr;
}

// Runs every frame, so a kit is used without a press as soon as hit points drop below 199 and
// healthUse is clear. With one kit and 150 hit points, HealthKit goes to 0 and HealPlayer gets
// 300. healthUse then blocks a second kit in the next frame until HealthRecover() clears it.
// healthKitsAvailable is only a condition here; the number that falls is HealthKit.
void GamePlay::useHealthKit() {
    GameStateHandler* state = GameStateHandler::Instance();
    PlayerVitals* vitals = playerVitals();
    if (!state || !vitals || state->healthKitsAvailable <= 0 || healthUse || HealthKit <= 0 ||
        vitals->hitPoints >= HealthKitBelowHitPoints)
        return;
    healthUse = true;
    HealthKit -= 1;
    vitals->HealPlayer(HealthKitHeal);
    showNumber(HealthkitCountText, HealthKit);
}

void GamePlay::showPanelsOfTheFrame() {
    UI* ui = screen();
    GameStateHandler* state = GameStateHandler::Instance();
    if (!ui || !state) return;
    // The flags in this method are requests, cleared as they are taken. If this one stayed set,
    // 1000 coins would be added every frame.
    if (GlobalConstant::coinsBoxTrigger) {
        GlobalConstant::coinsBoxTrigger = false;
        show(coinsAddedSplash, "coinsAddedSplash");
        coins += CoinBoxCoins;
    }
    // recoveryHealthPanelPopUpFlag limits this offer to one until the flag is cleared, as
    // startMission() does. The clock stops while the panel is open, and btnNotNow starts it again.
    if (GlobalConstant::isNearToDie && !state->recoveryHealthPanelPopUpFlag) {
        GlobalConstant::isNearToDie = false;
        state->recoveryHealthPanelPopUpFlag = true;
        show(ui->recoverHealthPannel, "recoverHealthPannel");
        world().clock.timeScale = 0.0f;
    }
    if (GlobalConstant::isGarnadeFinished) {
        GlobalConstant::isGarnadeFinished = false;
        show(ui->recoverGarnadePannel, "recoverGarnadePannel");
        world().clock.timeScale = 0.0f;
    }
}

void GamePlay::refreshLabels() {
    showNumber(totalKillText, GlobalConstant::animalsKilled);
    showNumber(targetKillText, GlobalConstant::totalAnimalsToKill);
    showNumber(totalC4Text, GlobalConstant::totalc4exploded);
    showNumber(targetC4Text, GlobalConstant::targetc4exploded);
    if (UI* ui = screen()) showNumber(ui->grenadeText, GlobalConstant::numOfGarnadUsed);
}

// timeBombExplodedFlag means that a countdown is running and its blast is still due. With 0.01 s
// left and a frame of 0.02 s, this frame shows 0 and leaves -0.01; the next frame takes the second
// branch, clears the flag and explodes the bomb. After that neither branch runs until
// C4DestroyTime is set above zero again.
void GamePlay::runBombCountdown() {
    GameStateHandler* state = GameStateHandler::Instance();
    if (!state) return;
    if (GlobalConstant::C4DestroyTime > 0.0f) {
        if (timerText)
            timerText->text =
                std::to_string(static_cast<int>(std::lround(GlobalConstant::C4DestroyTime)));
        GlobalConstant::C4DestroyTime -= world().clock.deltaTime;
        // C4Exlosion is held false while time runs, so a true value lasts from the blast to the
        // next countdown or mission start.
        GlobalConstant::C4Exlosion = false;
        state->timeBombExplodedFlag = true;
    } else if (state->timeBombExplodedFlag) {
        state->timeBombExplodedFlag = false;
        GlobalConstant::C4Exlosion = true; // the placed bomb goes off on it
        GlobalConstant::isInC4State = false;
        explodeBomb(GlobalConstant::c4pointId);
    }
}

// Unlike the other controller this does not ask the level: it counts the bomb itself.
void GamePlay::explodeBomb(int point) {
    // A negative point turns into a huge index here, which is why both tests below check the sign
    // first. The lists are tested separately and may differ in length: with three points and two
    // walls, point 2 hides its marker and moves no wall. The bomb is counted either way.
    const auto at = static_cast<size_t>(point);
    if (point >= 0 && at < C4PointList.size() && C4PointList[at]) C4PointList[at]->setActive(false);
    // Kinematic bodies ignore forces, so the wall pieces stand still until this hands them to the
    // physics.
    if (point >= 0 && at < Walls.size() && Walls[at])
        for (Rigidbody* body : Walls[at]->getComponentsInChildren<Rigidbody>(true))
            body->setKinematic(false);
    GlobalConstant::totalc4exploded += 1;
    isExploded = true;
    hide(TimerObj, "TimerObj");
}

// The panel's body starts only after the wait, so its own tests see the state of that later
// moment. A death during the 3 s before the win panel is therefore still noticed by
// GameSuccessPannel(), which then gives up.
Sequence GamePlay::after(float seconds, Sequence (GamePlay::*panel)()) {
    co_await wait(seconds);
    co_await (this->*panel)();
}

void GamePlay::runEndTest() {
    // Game over is tested first and returns, so a win cannot start in the same frame or later
    // while the flag stays set. isRun and isRunSuccess keep the waiting sequences from being
    // started again every frame.
    if (GlobalConstant::isGameOver) {
        if (isRun) return;
        isRun = true;
        startSequence("GameOverPannel", after(GameOverDelaySeconds, &GamePlay::GameOverPannel));
        return;
    }
    // Several kills in one frame may pass the target, hence >= and not ==. A bomb target of 0 is
    // met from the start, which leaves the kills alone to decide.
    if (GlobalConstant::animalsKilled >= GlobalConstant::totalAnimalsToKill &&
        GlobalConstant::totalc4exploded >= GlobalConstant::targetc4exploded && !isRunSuccess) {
        isRunSuccess = true;
        startSequence("GameSuccessPannel",
                      after(SuccessDelaySeconds, &GamePlay::GameSuccessPannel));
    }
}

// ---- the end panels ----

Sequence GamePlay::GameSuccessPannel() {
    world().clock.timeScale = 1.0f;
    if (GlobalConstant::isGameOver) co_return;
    // The product is made in 64 bits, so a large kill count cannot overflow before addCoins()
    // receives it. Seven kills ask for 4200 coins.
    GlobalConstant::rewardCount =
        addCoins(0, int64_t{GlobalConstant::animalsKilled} * int64_t{CoinsPerKill});
    // Only a win on the newest open level unlocks another. With 5 stored, winning level 4 writes
    // 6, while replaying level 2 changes nothing. This comes before the screen test, so progress
    // is kept even when no panel can be shown.
    const int unlocked = GameData::readInt(GameData::UnlockLevel);
    if (unlocked == GlobalConstant::selectedlevel + 1)
        GameData::writeInt(GameData::UnlockLevel, unlocked + 1);
    UI* ui = screen();
    if (!ui) co_return;
    hide(ui->recoverHealthPannel, "recoverHealthPannel");
    show(ui->gameWinPanel, "gameWinPanel");
    if (moneyCounterAdd) {
        // The order matters: first the reward, then the stored coins with the reward added. With
        // 1000 stored and a reward of 4200 the list gets 4200 and 5200. This method does not write
        // the new total to GameData.
        moneyCounterAdd->addCointList.push_back(GlobalConstant::rewardCount);
        moneyCounterAdd->addCointList.push_back(
            addCoins(GameData::readInt(GameData::Coins), GlobalConstant::rewardCount));
    } else {
        reportMissing("GamePlay.moneyCounterAdd");
    }
    GlobalConstant::isSuccess = true;
    hide(ui->playerDefaultUiPanel, "playerDefaultUiPanel");
    hide(ui->gamePlayHud, "gamePlayHud");
    setMusicVolume(soundmanager, 0.0f);
}

Sequence GamePlay::GameOverPannel() {
    setMusicVolume(soundmanager, 0.0f);
    if (UI* ui = screen()) {
        show(ui->gameOverPanel, "gameOverPanel");
        show(ui->gameOverButtonsContainer, "gameOverButtonsContainer");
        hide(ui->playerDefaultUiPanel, "playerDefaultUiPanel");
        hide(ui->gamePlayHud, "gamePlayHud");
        hide(ui->c4ReadyBtn, "c4ReadyBtn");
        hide(ui->c4ActivationBtn, "c4ActivationBtn");
        hide(btnChangeToGunControll, "btnChangeToGunControll");
        hide(ui->hudNavigationCanvas, "hudNavigationCanvas");
    }
    // Closes the win branch of runEndTest(). This matters when the panel is started by its exposed
    // name, where isGameOver may not be set.
    isRunSuccess = true;
    // Nothing is awaited, but the method has to be a Sequence to fit the member pointer that
    // after() takes.
    co_return;
}

// ---- the bomb ----

void GamePlay::startArmingOnce() {
    // Nothing here resets isStarttext, so a controller arms once. After that C4buttonUp() has no
    // effect on the running sequence, because arm() does not look at isClickOnC4 again.
    if (!isClickOnC4 || GlobalConstant::isC4buttonPress || isStarttext) return;
    isStarttext = true;
    startSequence("Arm", arm());
}

Sequence GamePlay::arm() {
    // The length of the text sets the arming time: ten characters take ten steps of 0.3 s, about 3
    // s, and an empty text drops the bomb at once. A copy is used because the loop spans many
    // frames, during which the field could change.
    const std::string clicks = story;
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    std::shared_ptr<AudioClip> click = container && container->templatesContainer
                                           ? container->templatesContainer->timeBombAudioClip
                                           : nullptr;
    for (size_t i = 0; i < clicks.size(); ++i) {
        if (audioSourceType) {
            audioSourceType->clip = click;
            audioSourceType->play();
        }
        co_await wait(ArmingStepSeconds);
    }
    dropBomb();
    show(TimerObj, "TimerObj");
    // A value above zero is what sets runBombCountdown() going on the next update().
    GlobalConstant::C4DestroyTime = BombCountdownSeconds;
    GlobalConstant::isC4buttonPress = true;
    if (UI* ui = screen()) hide(ui->c4ActivationBtn, "c4ActivationBtn");
    hide(btnChangeToGunControll, "btnChangeToGunControll");
    // Gives back the controls that btnC4Ready took away for the arming.
    setTouchControls(true);
}

void GamePlay::dropBomb() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) return reportMissing("SceneObjectsContainer");
    hide(container->ui.c4ReadyBtn, "c4ReadyBtn");
    if (anim)
        anim->setBool("IsDrop", true);
    else
        reportMissing("GamePlay.anim");
    hide(container->ui.c4ActivationBtn, "c4ActivationBtn");
    GameObject* player = world().findWithTag("Player");
    if (!player || !container->templatesContainer || !container->templatesContainer->timeBomb)
        return reportMissing("the player or TemplatesContainer.timeBomb");
    // The bomb has no parent and no rotation, so it stays where the player stood when the player
    // walks on.
    instantiate(container->templatesContainer->timeBomb,
                {nullptr, player->transform().position(), Quat{1, 0, 0, 0}});
}

// Hidden and off, the stick and zones give no axes and no keys (their components let go).
void GamePlay::setTouchControls(bool on) {
    if (touchController.stick) touchController.stick->setActive(on);
    for (const Ref<GameObject>& zone : touchController.zones)
        if (zone) zone->setActive(on);
}

// ---- buttons ----

void GamePlay::playClick() {
    if (soundmanager) soundmanager->btnClickSound();
}

// Callers that come from a pause must first restore the clock and the master volume, as this does
// neither. The sensitivity written is the last one update() read from the slider.
void GamePlay::leaveTo(const std::string& scene) {
    playClick();
    GlobalConstant::isPause = false;
    GameData::writeFloat(GameData::Senstivity, GlobalConstant::senstivity);
    world().loadScene(scene);
}

// The button is chosen by exact text, so the strings must match what the buttons pass, spelling
// included. An unknown name does nothing.
void GamePlay::BtnClick(const std::string& name) {
    UI* ui = screen();
    if (!ui) return;
    if (name == "btnPasue") {
        world().clock.timeScale = 0.0f;
        show(ui->pausePanel, "pausePanel");
        show(ui->pauseButtonsContainer, "pauseButtonsContainer");
        hide(ui->gamePlayHud, "gamePlayHud");
        hide(ui->playerControlsPanel, "playerControlsPanel");
        GlobalConstant::isPause = true;
        // The volume is static and outlasts the scene, so resume, retry and main menu each have to
        // set it back to 1, or the game stays mute.
        AudioListener::masterVolume = 0.0f;
        playClick();
    } else if (name == "btnResume") {
        AudioListener::masterVolume = 1.0f;
        world().clock.timeScale = 1.0f;
        hide(ui->pausePanel, "pausePanel");
        show(ui->gamePlayHud, "gamePlayHud");
        show(ui->playerControlsPanel, "playerControlsPanel");
        playClick();
        // Ends the copying of the slider in update(), so the value saved next is the last one read
        // during the pause.
        GlobalConstant::isPause = false;
        GameData::writeFloat(GameData::Senstivity, GlobalConstant::senstivity);
    } else if (name == "btnRetry") {
        AudioListener::masterVolume = 1.0f;
        world().clock.timeScale = 1.0f;
        leaveTo(sceneName_); // the scene this controller came with, not its terrain
    } else if (name == "btnMainMenu") {
        AudioListener::masterVolume = 1.0f;
        world().clock.timeScale = 1.0f;
        leaveTo(GlobalConstant::mainMenuSceneName);
    } else if (name == "btnNext") {
        GlobalConstant::comeFromGamePlay = true; // the menu opens on the store
        playClick();
        GlobalConstant::isPause = false;
        world().loadScene(GlobalConstant::mainMenuSceneName);
    } else if (name == "btnNotNow") {
        // Both recovery panels share this button and nothing records which one is open, so both
        // are hidden before the clock runs again.
        hide(ui->recoverHealthPannel, "recoverHealthPannel");
        hide(ui->recoverGarnadePannel, "recoverGarnadePannel");
        world().clock.timeScale = 1.0f;
        GlobalConstant::isPause = false;
    } else if (name == "btnC4Ready") {
        setTouchControls(false);
        hide(ui->c4ReadyBtn, "c4ReadyBtn");
        GlobalConstant::isInC4State = true;
        // Arming does not start here: startArmingOnce() sees this flag on a later update().
        isClickOnC4 = true;
        playClick();
    } else if (name == "btnChangeToGunControll") {
        GlobalConstant::isInC4State = false;
        hide(ui->c4ActivationBtn, "c4ActivationBtn");
        hide(btnChangeToGunControll, "btnChangeToGunControll");
        setTouchControls(true);
        playClick();
    } else if (name == "btnWatchVideoHealth") {
        // The reward is chosen before the video starts, so the choice is in place however soon the
        // video ends.
        GlobalConstant::watchVideo = RewardCode::Health;
        showRewardedVideo();
    } else if (name == "btnWatchVideoGranade") {
        GlobalConstant::watchVideo = RewardCode::ThreeGrenades;
        showRewardedVideo();
    }
}

// Takes down the splash that showPanelsOfTheFrame() put up; no other method here hides it.
void GamePlay::AnimEventCoinsSplash() {
    hide(coinsAddedSplash, "coinsAddedSplash");
}

void GamePlay::registerValues() {
    // The table holds plain values only; the Ref fields and the lists of objects are not in it.
    FieldTable<GamePlay>()
        .field("story", &GamePlay::story)
        .field("recoverhealthCount", &GamePlay::recoverhealthCount)
        .field("HealthKit", &GamePlay::HealthKit)
        .field("isStarttext", &GamePlay::isStarttext)
        .field("isExploded", &GamePlay::isExploded)
        .field("isRun", &GamePlay::isRun)
        .field("isRunSuccess", &GamePlay::isRunSuccess)
        .field("coins", &GamePlay::coins)
        .field("healthUse", &GamePlay::healthUse)
        .field("soundWarStart", &GamePlay::soundWarStart)
        .field("isClickOnC4", &GamePlay::isClickOnC4)
        .registerAs("GamePlay");
}

} // namespace rl
