#include "props/FollowTarget.h"

#include "engine/core/World.h"
#include "engine/render/ImageEffects.h"
#include "mission/LevelController.h"
#include "state/SceneObjectsContainer.h"

namespace rl {

void FollowTarget::onCreate() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    LevelController* level = container ? container->levelController.get() : nullptr;
    if (level && (level->animalsToKillWithHeartShoot > 0 || level->animalsToKillWithHeadShoot > 0))
        if (ColorInvertFilter* filter = container->objectiveCameraFilterScript.get()) filter->fade = 1.0f;
    lookAtTarget();
}

void FollowTarget::update() {
    if (!target) return;
    Transform& self = transform();
    self.setPosition(math::lerp(self.position(), target->transform().position(), speed * world().clock.deltaTime));
    lookAtTarget();
}

void FollowTarget::lookAtTarget() {
    if (startcamera && target) startcamera->transform().lookAt(target->transform());
}

} // namespace rl
