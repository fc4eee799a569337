/*
 * Ties a collider component to its world's physics simulation. Enabling adds it and disabling
 * removes it; in between, a non-null slot_ is what lets a trigger or shape change reach the
 * simulation. With no slot the change just stays in the component.
 */
#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/bullet/Simulation.h"

namespace rl {
namespace {

std::uint64_t nextColliderId() {
    static std::atomic<std::uint64_t> next{1};
    // Atomic, so colliders constructed on different threads still get distinct ids. The first id
    // is 1.
    return next++;
}

} // namespace

Collider::Collider() : id_(nextColliderId()) {}
Collider::~Collider() = default;

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    if (trigger && isCharacter()) {
        Log::warning("CharacterController on \"" + gameObject().path() + "\" cannot be a trigger");
        return;
    }
    isTrigger_ = trigger;
    if (!slot_) return;
    // A trigger is a different kind of Bullet object: leave (ending its pairs) and come back.
    physics::Simulation& simulation = physics::simulationFor(world());
    simulation.removeCollider(*this);
    if (isActiveAndEnabled()) simulation.addCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return slot_ && slot_->body ? slot_->body->rigidbody : nullptr;
}

void Collider::onEnable() {
    physics::simulationFor(world()).addCollider(*this);
}

void Collider::onDisable() {
    // existingSimulation does not add a PhysicsWorld, so disabling a collider cannot create one
    // merely to leave it.
    if (physics::Simulation* simulation = physics::existingSimulation(world()))
        simulation->removeCollider(*this);
}

void Collider::onDestroy() {
    if (physics::Simulation* simulation = physics::existingSimulation(world()))
        simulation->colliderDestroyed(*this);
}

void Collider::shapeChanged() {
    if (slot_) physics::simulationFor(world()).rebuildCollider(*this);
}

} // namespace rl
