#pragma once
// The physics of one World (Bullet underneath). Each fixed step it pushes the poses of static
// and kinematic things into the simulation, steps it once by exactly the fixed step, writes the
// dynamic bodies' poses back into their Transforms and then calls the trigger and collision
// hooks of the enabled components of both objects involved (and of a collider's Rigidbody
// object, when that is another one).
//
// Contacts: two dynamic bodies, or a dynamic body and anything solid. Trigger events need a
// Rigidbody (kinematic will do) or a CharacterController on at least one side, so static
// triggers never fire against the static level. Both follow the layer matrix.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;

namespace rl {

class Collider;

namespace physics {
class Simulation;
}

class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world's physics, added on first use.
    static PhysicsWorld& of(World& world);

    void beginFrame() override;
    void fixedStep(float dt) override;

    Vec3 gravity() const;
    void setGravity(const Vec3& gravity); // default (0, -9.81, 0)

    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    // The layers `layer` collides with, handy as a query mask.
    std::uint32_t collisionMask(int layer) const;

    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isIgnoringCollision(const Collider& a, const Collider& b) const;

    // Queries see poses as of the last step or frame start; call this after moving things by
    // hand to query them at once.
    void syncTransforms();

    // Queries skip triggers unless asked to collide with them.

    // The nearest hit along the ray within maxDistance.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = MaxQueryDistance,
                                      std::uint32_t layerMask = AllLayers,
                                      TriggerMode triggers = TriggerMode::Ignore) const;
    // Every hit along the ray, unsorted: in the order the broadphase yields them. A collider
    // made of triangles can give one hit per triangle crossed.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance = MaxQueryDistance,
                                       std::uint32_t layerMask = AllLayers,
                                       TriggerMode triggers = TriggerMode::Ignore) const;
    // The first thing a sphere moved along the ray touches; distance is how far it moved.
    // Colliders the sphere already overlaps at the start are not reported.
    std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                         float maxDistance = MaxQueryDistance,
                                         std::uint32_t layerMask = AllLayers,
                                         TriggerMode triggers = TriggerMode::Ignore) const;
    // Colliders overlapping the sphere, each once.
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                         std::uint32_t layerMask = AllLayers,
                                         TriggerMode triggers = TriggerMode::Ignore) const;

    // For the physics components themselves.
    physics::Simulation& simulation() { return *sim_; }
    // The raw Bullet world, for benchmarks and tools that compare with it.
    btDiscreteDynamicsWorld& bulletWorld();

private:
    std::unique_ptr<physics::Simulation> sim_;
};

} // namespace rl
