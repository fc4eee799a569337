#pragma once
// The mission's decision flags, health kits, bomb flags, the body part last hit and the aim
// point of the slow-motion bullet. One per mission scene; the next mission gets a fresh one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "state/SharedTypes.h"

namespace rl {

class GameStateHandler : public Component {
public:
    bool recoveryHealthPanelPopUpFlag = false;
    int healthKitsAvailable = 1;
    bool timeBombExplodedFlag = false;
    bool timeBombScreenTextTypingStartFlag = false;
    bool levelWinCalledFlag = false;
    bool levelFailedCalledFlag = false;
    bool movedToNextPointFlag = false;
    BodyPart bodyPartHitted = BodyPart::HeadShot;
    Vec3 targetPositionForBullet{0.0f};
    // Hits of the player's on the partner this mission (the HUD warns at each).
    int friendlyFireHits = 0;

    // The current world's handler, or nullptr: the mission scene makes it, reading never does.
    static GameStateHandler* Instance();
    static bool HasInstance() { return Instance() != nullptr; }
    // Instance(), reporting the handler missing (once per world) when there is none.
    static GameStateHandler* InstanceOrReport();

    void onCreate() override;
    void onDestroy() override;

    static void registerValues();
};

} // namespace rl
