#pragma once
// The controller of a running mission: makes the level, resets the mission state at the start,
// refreshes the heads-up display, runs the bomb countdown, handles the mission screen's
// buttons, adds coins, drops kill rewards, and runs the success and failure sequences.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class LevelController;

class GameController : public Component {
public:
    // The level to make: this number when 0 or more, otherwise the shared selected level.
    int LevelNumber = -1;
    std::string SpecificationsOfGameController; // a note for the scene's authors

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

    static constexpr float EndSlowMotionScale = 0.3f;
    static constexpr float EndSlowMotionSeconds = 3.0f;
    static constexpr float PauseStepSeconds = 0.3f;
    static constexpr float BackgroundMusicVolume = 0.06f;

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
    void sendMessage(const std::string& operation);
    void removeBanner();
    Sequence showPauseButtons();
    Sequence hidePauseButtons();
    Sequence showGameOverButtons();
    Sequence showForTwoSeconds(Ref<GameObject> panel);
};

} // namespace rl
