#pragma once
// The second, simpler mission controller, for a scene whose level is part of the scene (the
// training ground). It shows its own counters, uses its own health kits, arms a bomb at a bomb
// point by clicking through its `story`, and ends the mission by its own test each frame: the
// win panel 3 s after the kills and bombs are done, the game-over panel 2 s after a death. The
// rest of the game calls GameController, never this.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class Animator;
class AudioSource;
class MoneyCounterAdd;
class PlayerVitals;
class Slider;
class SoundManager;
class Text;

// The touch controls the bomb's arming takes away: the movement stick and six touch zones.
struct TouchInput {
    Ref<GameObject> stick;
    std::vector<Ref<GameObject>> zones;
};

class GamePlay : public Component {
public:
    std::string story;                   // the arming clicks step through it; nothing is typed
    std::vector<std::string> numberList; // not used
    Ref<AudioSource> audioSourceType;
    Ref<Animator> anim;
    Ref<Text> timerText;
    Ref<GameObject> TimerObj;
    Ref<Text> totalKillText;
    Ref<Text> targetKillText;
    Ref<Text> totalC4Text;
    Ref<Text> targetC4Text;
    std::vector<Ref<GameObject>> C4PointList; // by bomb-point id
    std::vector<Ref<GameObject>> Walls;       // by bomb-point id: what the blast throws over
    Ref<GameObject> btnChangeToGunControll;
    TouchInput touchController;
    Ref<SoundManager> soundmanager;
    int recoverhealthCount = 0;
    Ref<Slider> senstivity;
    int HealthKit = 1;
    Ref<Text> HealthkitCountText;
    bool isStarttext = false;
    bool isExploded = false;
    bool isPress = false; // not used
    Ref<GameObject> coinsAddedSplash;
    bool isRun = false;
    bool isRunSuccess = false;
    int coins = 0; // not shown or saved
    Ref<MoneyCounterAdd> moneyCounterAdd;
    // One kit per press: set when a kit is used, cleared by the health button. Kept per
    // controller (so per world) rather than process-wide.
    bool healthUse = false;
    bool soundWarStart = false;
    bool isClickOnC4 = false;

    static constexpr float MusicVolume = 0.5f;
    static constexpr float HealthKitHeal = 300.0f;
    static constexpr float HealthKitBelowHitPoints = 199.0f;
    static constexpr int CoinBoxCoins = 1000;
    static constexpr int CoinsPerKill = 600;
    static constexpr float SuccessDelaySeconds = 3.0f;
    static constexpr float GameOverDelaySeconds = 2.0f;
    static constexpr float ArmingStepSeconds = 0.3f;
    static constexpr float BombCountdownSeconds = 15.0f;

    // The running world's controller, or nullptr.
    static GamePlay* running(World& world);

    void onCreate() override;
    void start() override;
    void update() override;

    void BtnClick(const std::string& name);
    void C4buttonDown() { isClickOnC4 = true; }
    void C4buttonUp() { isClickOnC4 = false; }
    // The health button ("HealthRecover"): the next kit may be used.
    void HealthRecover() { healthUse = false; }
    void AnimEventCoinsSplash();
    Sequence GameSuccessPannel();
    Sequence GameOverPannel();

    static void registerValues();

private:
    void startMission();
    void useHealthKit();
    void showPanelsOfTheFrame();
    void refreshLabels();
    void runBombCountdown();
    void explodeBomb(int point);
    void runEndTest();
    void startArmingOnce();
    Sequence arm();
    void dropBomb();
    void setTouchControls(bool on);
    void leaveTo(const std::string& scene);
    void playClick();
    PlayerVitals* playerVitals();
    Sequence after(float seconds, Sequence (GamePlay::*panel)());

    std::string sceneName_; // the scene "btnRetry" loads again
};

} // namespace rl
