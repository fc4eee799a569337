#pragma once
// The level: loads its terrain, publishes its objectives, places the player, shows the
// briefing, runs the level timer and holds the one win test of the game.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "state/SharedTypes.h"
#include "state/Terrain.h"

namespace rl {

class AI;
class StartMissionObjective;

struct TimeBomb {
    Ref<GameObject> timeBombObject;
    std::vector<Ref<GameObject>> objectsToDestroy;
};

class LevelController : public Component {
public:
    float remainingTimeForLevel = 0.0f;
    Ref<GameObject> playerPosition;
    int animalsTokill = 0;
    int animalsToKillWithHeadShoot = 0;
    int animalsToKillWithHeartShoot = 0;
    std::vector<TimeBomb> timeBombs;
    float timeToComplete = 0.0f;
    Ref<GameObject> objectiveCamerasTargetTransform;
    Ref<GameObject> objectiveCameraPositionToStart;
    Ref<GameObject> targetPositionToMove;
    float navmeshAgentSpeed = 3.5f;
    int enemiesToKillsFirstPart = 0;
    float maxTimeForLevel = 0.0f;
    std::vector<Ref<AI>> animalsInThisLevel;
    Ref<StartMissionObjective> startMissionObjective;
    Environment environmentType = Environment::DESERT;
    bool isEnvSet = false;
    // String-table keys of the objective line and its description, which the briefing and the
    // HUD show in the current language.
    std::string objectiveText;
    std::string objectiveDescription;

    static constexpr float BombPush = 500.0f;
    static constexpr float TimerWarningSeconds = 15.0f;

    void onCreate() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    ActionType LevelWinCondition();
    void TimeBombExploded(int id);
    void ActivateAnimalsMovement();
    void ShowObjeciveDialogue();
    void refillTimer() { remainingTimeForLevel = maxTimeForLevel; }

    // The win test with given counters and totals; true flags as the test would set them.
    struct Counters {
        int kills, headShots, heartShots;
    };
    static ActionType winTest(Counters done, Counters required);
    // The same test as if one more kill with `bodyPart` were counted; changes nothing.
    static ActionType CheckCondition(int bodyPart);
    // Yaw limits shifted by a heading, folded back below 270 degrees.
    static void shiftLookLimits(float heading, float& minimumX, float& maximumX);

    static void registerValues();

private:
    void loadEnvironment();
    void publishObjectives();
    void placePlayer();
    Event<Scene&, LoadMode>::Id sceneLoadedListener_ = 0;
};

} // namespace rl
