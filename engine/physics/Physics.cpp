/*
 * Forwards free-function physics calls to the PhysicsWorld of the running World. Each call looks
 * that world up again through current(), so nothing is cached here and a change of world takes
 * effect on the next call. A null from current() becomes an empty result, or no action for the
 * setters.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"

namespace rl::Physics {
namespace {

// Null means that no World is running, and the error is already logged, so callers need not log
// again. With a World running, the result is non-null, because PhysicsWorld::of adds the system
// when the World has none.
PhysicsWorld* current() {
    World* world = World::currentOrNull();
    if (!world) {
        Log::error("Physics: no world is running");
        return nullptr;
    }
    return &PhysicsWorld::of(*world);
}

} // namespace

std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                  std::uint32_t layerMask, TriggerMode triggers) {
    PhysicsWorld* physics = current();
    if (!physics) return std::nullopt;
    return physics->raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                   std::uint32_t layerMask, TriggerMode triggers) {
    PhysicsWorld* physics = current();
    if (!physics) return {};
    return physics->raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                     float maxDistance, std::uint32_t layerMask,
                                     TriggerMode triggers) {
    PhysicsWorld* physics = current();
    if (!physics) return std::nullopt;
    return physics->sphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> overlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                     TriggerMode triggers) {
    PhysicsWorld* physics = current();
    if (!physics) return {};
    return physics->overlapSphere(center, radius, layerMask, triggers);
}

void ignoreCollision(Collider& a, Collider& b, bool ignore) {
    // The setting belongs to the current world's physics; another World does not share it.
    if (PhysicsWorld* physics = current()) physics->ignoreCollision(a, b, ignore);
}

void setLayerCollision(int a, int b, bool collide) {
    if (PhysicsWorld* physics = current()) physics->setLayerCollision(a, b, collide);
}

} // namespace rl::Physics
