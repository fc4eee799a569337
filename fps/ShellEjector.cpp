/*
 * Takes a spent case through its phases on the world clock. InitializeShell resets the state and
 * starts the ride under the parent, where update moves the case by hand; flyOnItsOwn then detaches
 * it and passes its motion to the rigid body. The first collision after that starts the settle
 * timer, and the case is recycled once its age reaches duration, whatever phase it is in.
 */
#include "fps/ShellEjector.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "fps/ObjectPool.h"
#include "fps/PositionalAudio.h"

namespace rl {
namespace {

constexpr float DegreesPerTurn = 360.0f;
constexpr float LandVolume = 0.35f;

} // namespace

void ShellEjector::InitializeShell(const Vec3& impulse) {
    Rigidbody* body = rigidBody.get();
    const float mass = body ? body->mass() : 1.0f;
    // Impulse over mass gives velocity; without a body the mass counts as 1.
    const Vec3 velocity = impulse / mass;
    Transform* holder = transform().parent();
    // Kept in the holder's space so that the motion turns with the holder during the ride.
    localVelocity_ = holder ? holder->inverseTransformDirection(velocity) : velocity;
    // Each axis gets half to all of its rate: 0.25 turns gives 45 to 90 degrees per second.
    spin_ =
        Vec3(rotateSide * Random::range(0.5f, 1.0f), rotateUp * Random::range(0.5f, 1.0f), 0.0f) *
        DegreesPerTurn;
    thrownAt_ = world().clock.time;
    landed_ = false;
    active_ = true;
    riding_ = holder != nullptr && rideSeconds > 0.0f;
    if (body) {
        // Clears motion the body may still have from an earlier throw, before it possibly turns
        // kinematic.
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
        body->setKinematic(riding_);
    }
    // Without a parent or any ride time, the case goes straight to physics.
    if (!riding_) flyOnItsOwn();
}

void ShellEjector::update() {
    if (!active_) return;
    const float dt = world().clock.deltaTime;
    const double age = world().clock.time - thrownAt_;
    if (riding_) {
        if (age < rideSeconds)
            ride(dt);
        else
            flyOnItsOwn();
    }
    if (landed_ && world().clock.time >= landedAt_ + settleSeconds) settle();
    if (age >= duration) {
        active_ = false;
        ObjectPool::recycle(gameObject());
    }
}

void ShellEjector::ride(float dt) {
    Transform& t = transform();
    Transform* holder = t.parent();
    const Vec3 gravity = PhysicsWorld::of(world()).gravity();
    // Gravity is a world vector, so it is turned into the holder's space before being added.
    if (holder) localVelocity_ += holder->inverseTransformDirection(gravity) * dt;
    t.setLocalPosition(t.localPosition() + localVelocity_ * dt);
    t.rotate(spin_ * dt);
}

void ShellEjector::flyOnItsOwn() {
    Transform& t = transform();
    const Transform* holder = t.parent();
    // Must be worked out before the case is detached, because it needs the holder's orientation.
    const Vec3 velocity = holder ? holder->transformDirection(localVelocity_) : localVelocity_;
    riding_ = false;
    t.setParent(nullptr, true);
    Rigidbody* body = rigidBody.get();
    if (!body) return;
    body->setKinematic(false);
    body->setVelocity(velocity);
    // The spin is local and in degrees, while the body is given a world-space vector in radians.
    body->setAngularVelocity(t.rotation() * spin_ * math::Deg2Rad);
}

void ShellEjector::settle() {
    // Update calls this on every frame after the settle time, so a body that is already kinematic
    // is left alone.
    if (Rigidbody* body = rigidBody.get(); body && !body->isKinematic()) body->setKinematic(true);
}

void ShellEjector::onCollisionEnter(const Collision&) {
    // Only the first contact after the ride counts, so later bounces neither clink nor restart the
    // settle timer.
    if (landed_ || riding_ || !active_) return;
    landed_ = true;
    landedAt_ = world().clock.time;
    PositionalAudio::PlayClipAt(world(), landSound, transform().position(),
                                {LandVolume, 1.0f, Random::range(0.9f, 1.1f), 0.5f, 30.0f},
                                "ShellLand");
}

} // namespace rl
