#pragma once
// The switch to the action camera for the final shot: the player's controls and view make way
// for the camera that follows the bullet. The shot hands it the bullet and the bullet's two
// camera points before switching; the camera is never switched back, the mission ends with the
// kill.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "fps/TransformRef.h"

namespace rl {

class SmoothFollow;

class ActionCamerReady : public Component {
public:
    std::vector<Ref<GameObject>> deactiveObjectList; // the player's view and its overlays
    std::vector<Ref<GameObject>> activeObjectList;   // the action camera among them
    Ref<SmoothFollow> smothfollow;
    TransformRef targetPoint;      // the bullet
    TransformRef enemyTargeted;    // the character it flies at, once it has touched something
    TransformRef getPos1, getPos2; // the bullet's camera start and follow points
    // Where the action camera starts from: the player's view, so it turns from what the player
    // saw toward the bullet.
    TransformRef startView;

    void onCreate() override;
    void AactiveActionCam();
    // For animation events: the follower turns to the character.
    void ChangeTargetToEnemy();
};

} // namespace rl
