/*
 * Declares free functions that mirror the PhysicsWorld methods of the same names, with the same
 * default arguments. A caller that already holds a PhysicsWorld can call it directly and skip the
 * lookup of the current World.
 */
#pragma once
// Shorthands for the current World's physics (World::current()). Without a live World they log
// an error and find nothing.
#include "engine/physics/PhysicsWorld.h"

namespace rl::Physics {

// An empty result can mean no hit, an unusable ray or no running World.
std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                  float maxDistance = MaxQueryDistance,
                                  std::uint32_t layerMask = AllLayers,
                                  TriggerMode triggers = TriggerMode::Ignore);
std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                   float maxDistance = MaxQueryDistance,
                                   std::uint32_t layerMask = AllLayers,
                                   TriggerMode triggers = TriggerMode::Ignore);
// A radius that is not above zero turns this into a plain raycast.
std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                     float maxDistance = MaxQueryDistance,
                                     std::uint32_t layerMask = AllLayers,
                                     TriggerMode triggers = TriggerMode::Ignore);
std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                     std::uint32_t layerMask = AllLayers,
                                     TriggerMode triggers = TriggerMode::Ignore);
// Passing the same collider twice does nothing.
void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
// Layers outside 0..31 are logged and change nothing.
void setLayerCollision(int a, int b, bool collide);

} // namespace rl::Physics
