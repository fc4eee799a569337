#pragma once
// The briefing panel: keeps the level timer full until the player starts the mission.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "state/SoundManager.h"

namespace rl {

class StartMissionObjective : public Component {
public:
    Ref<Text> objective;    // not used
    Ref<GameObject> gameOn; // shown when play starts
    Ref<GameObject> crosshair;
    Ref<GameObject> startCame; // the briefing camera
    Ref<SoundManager> soundManager;

    static constexpr float RefillEverySeconds = 2.0f;

    void onCreate() override;
    void start() override;
    void StartMission();

    static void registerValues();

private:
    void refillLevelTimer();
};

} // namespace rl
