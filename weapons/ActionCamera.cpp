/*
 * Casts a ray ahead every frame and damages the owner of what it meets, provided that owner has an
 * enabled soldier brain; a collision deals no damage and only deactivates the object.
 */
#include "weapons/ActionCamera.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "fps/DamageReceiver.h"
#include "fps/TargetRegistry.h"

namespace rl {

void ActionCamera::update() {
    // With the default distance of 0.4 the ray is 0.4 long at velFactor 0 and 1.6 at velFactor 1.
    const float reach = hitCheckDist * (1.0f + 3.0f * velFactor);
    const auto ahead =
        Physics::raycast(transform().position(), transform().forward(), reach, rayMask);
    if (!ahead || !ahead->transform) return;
    // The struck body's object: a character's parts move with its root, which takes the damage.
    auto* receiver = ahead->transform->gameObject().getComponent<DamageReceiver>();
    const NpcBrain* soldier = receiver ? receiver->AIComponent.get() : nullptr;
    if (!soldier || !soldier->isActiveAndEnabled()) return;
    receiver->ApplyDamage(damage, transform().forward(), attackerPosition, &transform(), true,
                          false);
}

void ActionCamera::onCollisionEnter(const Collision&) {
    gameObject().setActive(false);
}

} // namespace rl
