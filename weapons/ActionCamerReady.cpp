/*
 * Turns the scene over to the action camera and aims its SmoothFollow, first at the bullet and
 * later at the enemy. Both steps can be called directly or by their exposed names. They read the
 * target references at the moment of the call, so these must be filled in first.
 */
#include "weapons/ActionCamerReady.h"

#include "engine/core/World.h"
#include "state/SceneObjectsContainer.h"
#include "weapons/SmoothFollow.h"
#include "weapons/WeaponInternals.h"

namespace rl {

using namespace weaponInternals;

void ActionCamerReady::onCreate() {
    expose("AactiveActionCam", [this] { AactiveActionCam(); });
    expose("ChangeTargetToEnemy", [this] { ChangeTargetToEnemy(); });
}

void ActionCamerReady::AactiveActionCam() {
    if (SceneObjectsContainer* container = SceneObjectsContainer::Instance())
        setObjectActive(container->ui.playerControlsPanel, false);
    if (SmoothFollow* follow = smothfollow.get()) {
        follow->target = targetPoint;
        follow->getActionBulletPos = getPos1;
        follow->getActionBulletPos1 = getPos2;
        // Without a start view the camera keeps the pose it has.
        if (const Transform* from = startView.get())
            follow->transform().setPositionAndRotation(from->position(), from->rotation());
    }
    // Off before on: an object in both lists ends up active.
    for (const Ref<GameObject>& object : deactiveObjectList)
        setObjectActive(object, false);
    for (const Ref<GameObject>& object : activeObjectList)
        setObjectActive(object, true);
}

void ActionCamerReady::ChangeTargetToEnemy() {
    if (SmoothFollow* follow = smothfollow.get()) follow->target = enemyTargeted;
}

} // namespace rl
