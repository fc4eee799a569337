/*
 * Stores a body's settings and passes forces, velocities and poses to its Bullet body. record_
 * decides the path: while it is set, calls act on the Bullet object; otherwise settings and
 * velocities stay in the component, poses go to the Transform, and forces are dropped. Changes of
 * mass, gravity, kinematic mode or constraints go through modeChanged so that a live body is
 * refreshed. Target poses and angular accelerations are held back instead of being applied at
 * once.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/bullet/Simulation.h"

namespace rl {
namespace {

using physics::toBt;
using physics::toVec3;

// The Bullet body forces act on: a simulated, non-kinematic one, woken up.
btRigidBody* pushable(physics::BodyRecord* record, bool kinematic) {
    if (!record || kinematic) return nullptr;
    // Bullet does not integrate a sleeping body, so without this a push would have no visible
    // effect.
    record->object->activate(true);
    return record->object.get();
}

} // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() {
    physics::simulationFor(world()).addRigidbody(*this);
}

void Rigidbody::onDisable() {
    if (physics::Simulation* simulation = physics::existingSimulation(world()))
        simulation->removeRigidbody(*this);
}

void Rigidbody::modeChanged() {
    // With no record there is nothing to refresh; the changed field simply stays stored.
    if (record_) physics::simulationFor(world()).refreshBody(*this);
}

void Rigidbody::setMass(float mass) {
    // Written as a negated test so that NaN is refused along with zero and negative mass.
    if (!(mass > 0.0f)) {
        Log::error("Rigidbody on \"" + gameObject().path() + "\": mass must be positive, got " +
                   std::to_string(mass));
        return;
    }
    mass_ = mass;
    modeChanged();
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    modeChanged();
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    modeChanged();
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    modeChanged();
}

void Rigidbody::setFreezeRotation(bool freeze) {
    const auto rotation = std::uint32_t(RigidbodyConstraints::FreezeRotation);
    // Clears the rotation bits first and keeps the others, so position constraints survive both
    // freezing and unfreezing.
    const auto kept = std::uint32_t(constraints_) & ~rotation;
    setConstraints(RigidbodyConstraints(freeze ? kept | rotation : kept));
}

void Rigidbody::setPartsReach(float metres) {
    partsReach_ = metres > 0.0f ? metres : 0.0f; // NaN too
    if (record_) physics::simulationFor(world()).refreshPartsReach(*this);
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f);
}
void Rigidbody::setDrag(float drag) {
    // Negative drag would speed a body up, so it becomes 0.
    drag_ = std::max(drag, 0.0f);
}
void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
}

// While a record exists the Bullet body holds the true value, and velocity_ may be out of date.
Vec3 Rigidbody::velocity() const {
    return record_ ? toVec3(record_->object->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& velocity) {
    // Without a record the value is kept in velocity_. On a kinematic body that has a record,
    // pushable returns null and the call changes nothing.
    if (!record_)
        velocity_ = velocity;
    else if (btRigidBody* body = pushable(record_, kinematic_))
        body->setLinearVelocity(toBt(velocity));
}

Vec3 Rigidbody::angularVelocity() const {
    return record_ ? toVec3(record_->object->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& velocity) {
    if (!record_)
        angularVelocity_ = velocity;
    else if (btRigidBody* body = pushable(record_, kinematic_))
        body->setAngularVelocity(toBt(velocity));
}

// Reads Bullet's pose, not the Transform's, while the body is simulated. A target given to
// movePosition does not show here until it has been applied.
Vec3 Rigidbody::position() const {
    return record_ ? toVec3(record_->object->getWorldTransform().getOrigin())
                   : transform().position();
}

Quat Rigidbody::rotation() const {
    return record_ ? physics::toQuat(record_->object->getWorldTransform().getRotation())
                   : transform().rotation();
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    btRigidBody* body = pushable(record_, kinematic_);
    // Forces are not saved up for later: on a disabled or kinematic body they are lost.
    if (!body) return;
    switch (mode) {
    case ForceMode::Force:
        body->applyCentralForce(toBt(force));
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the mass, so multiplying first cancels it. With mass 2 and an
        // acceleration of 3, the force is 6 and the body gains 3 m/s each second.
        body->applyCentralForce(toBt(force * mass_));
        break;
    case ForceMode::Impulse:
        body->applyCentralImpulse(toBt(force));
        break;
    case ForceMode::VelocityChange:
        // The same cancelling for an instant change: mass 2 and a change of 5 m/s make an impulse
        // of 10, which Bullet turns back into 5 m/s.
        body->applyCentralImpulse(toBt(force * mass_));
        break;
    }
}

void Rigidbody::addRelativeForce(const Vec3& force, ForceMode mode) {
    // Turns the vector from the body's own axes to world axes, which addForce expects.
    addForce(rotation() * force, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    btRigidBody* body = pushable(record_, kinematic_);
    if (!body) return;
    // Bullet wants the offset from the centre of mass in world axes, not the world point itself.
    // It adds arm x force as torque: an arm of (1, 0, 0) and a force of (0, 0, 10) give (0, -10,
    // 0). A zero arm gives no spin.
    const btVector3 arm = toBt(worldPoint) - body->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        body->applyForce(toBt(force), arm);
        break;
    case ForceMode::Acceleration:
        body->applyForce(toBt(force * mass_), arm);
        break;
    case ForceMode::Impulse:
        body->applyImpulse(toBt(force), arm);
        break;
    case ForceMode::VelocityChange:
        body->applyImpulse(toBt(force * mass_), arm);
        break;
    }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* body = pushable(record_, kinematic_);
    if (!body) return;
    switch (mode) {
    case ForceMode::Force:
        body->applyTorque(toBt(torque));
        break;
    case ForceMode::Impulse:
        body->applyTorqueImpulse(toBt(torque));
        break;
    case ForceMode::VelocityChange:
        // Writes the spin directly, so inertia plays no part. Setting a velocity does not apply
        // Bullet's angular factor, so it is multiplied in here; an axis with factor 0 gains no
        // spin.
        body->setAngularVelocity(body->getAngularVelocity() +
                                 toBt(torque) * body->getAngularFactor());
        break;
    case ForceMode::Acceleration:
        // Summed, so several calls before the next step add up. The body was already woken by
        // pushable above.
        angularAcceleration_ += torque;
        break; // spent at the next step
    }
}

void Rigidbody::addRelativeTorque(const Vec3& torque, ForceMode mode) {
    addTorque(rotation() * torque, mode);
}

void Rigidbody::movePosition(const Vec3& position) {
    // Held as a target while simulated, so a second call before it is used replaces the first.
    // Without a record the Transform moves at once.
    if (record_)
        pendingPosition_ = position;
    else
        transform().setPosition(position);
}

void Rigidbody::moveRotation(const Quat& rotation) {
    if (record_)
        pendingRotation_ = rotation;
    else
        transform().setRotation(rotation);
}

void Rigidbody::sleep() {
    if (!record_ || kinematic_) return;
    btRigidBody& body = *record_->object;
    // Velocities are cleared first, or the body would carry on with its old motion when next
    // woken.
    body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (record_ && !kinematic_) record_->object->activate(true);
}

bool Rigidbody::isSleeping() const {
    // A disabled or kinematic body reports false, matching sleep and wakeUp, which do nothing for
    // either.
    return record_ && !kinematic_ && record_->object->getActivationState() == ISLAND_SLEEPING;
}

} // namespace rl
