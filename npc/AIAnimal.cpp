/*
 * Maps the shared behaviour's animations to AnimState, 0 for idle, 1 for walk, 2 for run and 3
 * plus the Attack trigger for an attack, and freezes the animal while the last-bullet flag is set.
 */
#include "npc/AIAnimal.h"

#include "engine/core/GameObject.h"
#include "npc/AI.h"
#include "state/GlobalConstant.h"

namespace rl {

void AIAnimal::update() {
    if (GlobalConstant::isLastBullet) freezeAnimatorAndAgent();
}

void AIAnimal::registerWith(TargetRegistry& registry) {
    if (AI* soldier = gameObject().getComponent<AI>()) registry.registerNpc(*soldier);
}

void AIAnimal::playIdleAnimation() {
    setAnimState(0);
}

void AIAnimal::playGaitAnimation(Gait gait) {
    setAnimState(gait == Gait::Run ? 2 : gait == Gait::Walk ? 1 : 0);
}

void AIAnimal::playShootAnimation() {
    setAnimState(3);
    setAnimTrigger("Attack");
}

} // namespace rl
