/*
 * Wraps the Bullet simulation of one World as a WorldSystem. The World drives it through
 * beginFrame and fixedStep, while game code uses the settings and queries, and physics components
 * reach the simulation through the two lookup functions here. Layer and pair rules are read back
 * from the simulation, so no second copy can drift from it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/Simulation.h"

namespace rl {

namespace physics {

// Adds the physics system if the World has none, so use it where a simulation is needed.
Simulation& simulationFor(World& world) {
    return PhysicsWorld::of(world).simulation();
}

// Null when the World has no physics system. Suits removal, where there is nothing to undo without
// one.
Simulation* existingSimulation(World& world) {
    PhysicsWorld* physics = world.system<PhysicsWorld>();
    return physics ? &physics->simulation() : nullptr;
}

} // namespace physics

PhysicsWorld::PhysicsWorld() : sim_(std::make_unique<physics::Simulation>()) {}
// Defined here because unique_ptr needs the complete Simulation type to delete it, and the header
// only declares it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(World& world) {
    if (PhysicsWorld* physics = world.system<PhysicsWorld>()) return *physics;
    return *world.addSystem(std::make_unique<PhysicsWorld>());
}

// Picks up what game code moved since the last step, so queries early in a frame see it.
void PhysicsWorld::beginFrame() {
    sim_->syncTransforms();
}

void PhysicsWorld::fixedStep(float dt) {
    sim_->step(dt);
}

Vec3 PhysicsWorld::gravity() const {
    return physics::toVec3(sim_->world().getGravity());
}
void PhysicsWorld::setGravity(const Vec3& gravity) {
    sim_->setGravity(gravity);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    // LayerMatrix::set skips bad layers silently, so the error has to be raised here.
    if (!isValidLayer(a) || !isValidLayer(b)) {
        Log::error("Physics: layers " + std::to_string(a) + " and " + std::to_string(b) +
                   " are not both in 0..31");
        return;
    }
    sim_->setLayerCollision(a, b, collide);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // A layer out of range collides with nothing, so this returns false for it.
    return sim_->rules().layers.collides(a, b);
}

std::uint32_t PhysicsWorld::collisionMask(int layer) const {
    return sim_->rules().layers.mask(layer);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a != &b) sim_->setIgnored(a, b, ignore);
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
    // Compares ids and not addresses, so a new collider at a reused address is not mistaken for an
    // old one.
    return sim_->rules().ignored(a.id(), b.id());
}

void PhysicsWorld::syncTransforms() {
    sim_->syncTransforms();
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    return sim_->world();
}

} // namespace rl
