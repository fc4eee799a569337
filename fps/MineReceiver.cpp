/*
 * Sets a mine off once, on positive damage or on a player or character entering its trigger; both
 * routes meet in trip().
 */
#include "fps/MineReceiver.h"

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "fps/TargetRegistry.h"

namespace rl {

void MineReceiver::ApplyDamage(float damage) {
    if (damage > 0.0f) trip();
}

void MineReceiver::onTriggerEnter(Collider& other) {
    const bool player = dynamic_cast<CharacterController*>(&other) != nullptr;
    const bool character = other.gameObject().getComponentInParent<NpcBrain>() != nullptr;
    if (player || character) trip();
}

void MineReceiver::trip() {
    if (exploded_) return;
    exploded_ = true;
    startSequence("GoOff", goOff());
}

Sequence MineReceiver::goOff() {
    // Waiting a frame takes the blast out of the damage or trigger call that caused it.
    co_await nextFrame();
    detonate(world(), blast, transform().position(), &transform());
    gameObject().setActive(false);
}

} // namespace rl
