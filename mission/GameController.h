#pragma once
// The controller of a running mission: makes the level, resets the mission state at the start,
// refreshes the heads-up display, runs the bomb countdown, handles the mission screen's
// buttons, health kits, pickups and weapon switches, adds coins, drops kill rewards and
// effects, and runs the success and failure sequences.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class Items;
class LevelController;
class MoneyCounterAdd;
class PlayerVitals;
class PlayerWeapons;

// Why a mission failed, for the player: told on the HUD at once and on the game-over panel.
enum class FailReason { None, Killed, OutOfTime, MissedShots };

class GameController : public Component {
public:
    // The level to make: this number when 0 or more, otherwise the shared selected level.
    int LevelNumber = -1;
    std::string SpecificationsOfGameController; // a note for the scene's authors

    // The current world's controller (the first one made), or nullptr.
    static GameController* Instance();

    void onCreate() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void BtnClick(const std::string& name);
    void UpdateCoins(int coins);
    void IsNearToDieDangerHealthZone();
    void ShowEnemyHitted(const std::string& shotType, int enemyReward);
    void AnimEventCoinsSplash();
    void RewardOnKill(const Transform& positionToInstantiate);
    void RewardOnKill(const Vec3& position); // upright
    void TriggerDeathParticleEffect(Transform& positionToInstantiate);
    void MoveMoneyUpward();
    void HealthRefillBtnClicked();
    void ItemPickUp(Items& itemPickUpObject, GameObject& itemsPosition, int rewardAmount);
    void PickUpWeapon(int weaponNumber);
    void PickUpWeapon(); // the pickup last touched
    void SelectNextGun();

    // The time bomb: taken out once per mission, then armed by the sequence. startArming
    // starts the sequence unless it is already running (the scene's arm button).
    void TimeBombBtnClicked();
    void C4buttonDown();
    Sequence PlayText();
    void startArming();

    void MoveToNextPoint();
    void StopMove();
    void EnableZombiesComingWave();
    void EnableZombiesComingWaveOnStart();
    void RateUs();
    // Shows the rewarded video if the placement service has one ready; false otherwise.
    bool ShowRewardedAd();

    // The end sequences; callers start them through these.
    Sequence GameSuccessPannel();
    Sequence GameOverPannel();
    void startSuccessSequence();
    void startFailureSequence();
    // Decided when the failure sequence starts: the player's death, the level timer, or the
    // kills made without the shots the level asks for.
    FailReason failReason() const { return failReason_; }
    // The string-table key of the reason's banner; empty for None.
    static std::string failReasonKey(FailReason reason);
    // The reason's banner in the current language; empty for None.
    std::string failReasonText(FailReason reason) const;

    static constexpr float EndSlowMotionScale = 0.3f;
    static constexpr float EndSlowMotionSeconds = 3.0f;
    static constexpr float PauseStepSeconds = 0.3f;
    static constexpr float BackgroundMusicVolume = 0.3f; // under the ambience, still heard
    static constexpr int CoinsPerKill = 360;
    static constexpr float HealthKitHeal = 300.0f;
    static constexpr float HealthKitBelowHitPoints = 200.0f; // kits are used only below this
    static constexpr float TypingStepSeconds = 0.3f;
    static constexpr float BombCountdownSeconds = 15.0f;
    static constexpr float PickupRemoveSeconds = 0.3f;
    static constexpr float WeaponPickupRemoveSeconds = 2.0f;
    static constexpr float RisingCoinsSeconds = 2.0f;
    static constexpr float DeathEffectSeconds = 3.0f;
    // The walk to the next point carries the player's origin this far above the navigation
    // mesh. Our player's origin is at its feet, so none (a capsule centred a metre up needs 1).
    static constexpr float PlayerAgentBaseOffset = 0.0f;

    static void registerValues();

private:
    void makeLevel();
    void startMission();
    void refreshLabels();
    void runBombCountdown();
    void pause();
    void resume();
    void leaveMission(const std::string& scene);
    void resumePlay();
    void removeBanner();
    void exposeOperations();
    PlayerWeapons* playerWeapons();
    PlayerVitals* playerVitals();
    void showHealthKits();
    void playPickupSound();
    void typeOnBombScreen(char character);
    void dropBomb();
    void startBombCountdown();
    MoneyCounterAdd* moneyCounter();
    void queueCountUp();
    Sequence showPauseButtons();
    Sequence hidePauseButtons();
    Sequence showGameOverButtons();
    Sequence showForTwoSeconds(Ref<GameObject> panel);
    FailReason currentFailReason() const;

    FailReason failReason_ = FailReason::None;
};

} // namespace rl
