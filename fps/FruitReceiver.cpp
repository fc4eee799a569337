/*
 * Holds a fruit kinematic until the first positive damage, then hands it to gravity and schedules
 * its destruction.
 */
#include "fps/FruitReceiver.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace rl {

void FruitReceiver::onEnable() {
    if (fallen_) return;
    if (Rigidbody* body = gameObject().getComponent<Rigidbody>()) body->setKinematic(true);
}

void FruitReceiver::ApplyDamage(float damage) {
    if (fallen_ || damage <= 0.0f) return;
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!body) {
        Log::error("FruitReceiver " + gameObject().path() + " has no rigid body to fall with");
        return;
    }
    // Set only after a body is found, so later hits cannot restart the timer, while a fruit
    // without a body stays unfallen.
    fallen_ = true;
    body->setKinematic(false);
    body->setUseGravity(true);
    body->wakeUp();
    world().destroy(&gameObject(), secondsOnTheGround);
}

} // namespace rl
