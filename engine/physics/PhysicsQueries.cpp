// PhysicsWorld's queries: Bullet's ray, sweep and contact tests with per-collider filtering.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/MaskedRay.h"
#include "engine/physics/bullet/QueryCallbacks.h"
#include "engine/physics/bullet/Simulation.h"

namespace rl {
namespace {

using physics::ColliderSlot;
using physics::makeRay;
using physics::MaskFilter;
using physics::toBt;
using physics::toVec3;

// Bullet tests every triangle of a height field or mesh inside a sweep's whole bounding box, so a
// long sweep goes in pieces and stops at the first piece that hits.
constexpr float SweepPiece = 8.0f;

// The braces fill RaycastHit in declaration order, so reordering its fields would break this. For
// a collider on a child of a Rigidbody's object, the hit's transform is the body's and not the
// child's.
RaycastHit makeHit(const ColliderSlot& slot, const Vec3& point, const btVector3& normal,
                   float distance) {
    Collider* collider = slot.collider;
    Rigidbody* body = collider->attachedRigidbody();
    return {collider,
            body,
            body ? &body->transform() : &collider->transform(),
            point,
            math::normalizeSafe(toVec3(normal)),
            distance};
}

} // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                TriggerMode triggers) const {
    const auto ray = makeRay(origin, direction, maxDistance);
    // No ray could be made from these arguments, so the query ends as a miss.
    if (!ray) return std::nullopt;
    physics::ClosestRay<MaskFilter> found({layerMask, triggers}, ray->segment());
    sim_->world().rayTest(ray->from(), ray->to(), found);
    if (!found.hit) return std::nullopt;
    // Bullet reports hits as a fraction of the segment: 0.25 along a 40 m ray is 10 m. The length
    // comes from the ray that was built, not from maxDistance, which may be longer than the ray.
    const float distance = found.hit->fraction * ray->length;
    return makeHit(*found.hit->slot, ray->origin + ray->direction * distance, found.hit->normal,
                   distance);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 TriggerMode triggers) const {
    std::vector<RaycastHit> hits;
    const auto ray = makeRay(origin, direction, maxDistance);
    if (!ray) return hits;
    physics::AllRays<MaskFilter> found({layerMask, triggers}, ray->segment());
    sim_->world().rayTest(ray->from(), ray->to(), found);
    hits.reserve(found.hits.size());
    // Keeps Bullet's order, so a caller that wants the nearest first must sort by distance.
    for (const physics::FoundHit& h : found.hits) {
        const float distance = h.fraction * ray->length;
        hits.push_back(
            makeHit(*h.slot, ray->origin + ray->direction * distance, h.normal, distance));
    }
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const Vec3& origin, float radius,
                                                   const Vec3& direction, float maxDistance,
                                                   std::uint32_t layerMask,
                                                   TriggerMode triggers) const {
    // The negated test sends NaN here too, along with zero and negative radii: a sphere without
    // size is treated as a ray.
    if (!(radius > 0.0f)) return raycast(origin, direction, maxDistance, layerMask, triggers);
    const auto ray = makeRay(origin, direction, maxDistance);
    if (!ray) return std::nullopt;
    const btSphereShape sphere(radius);
    // Pose of the sphere after moving that many metres along the ray. A sphere looks the same
    // however it is turned, so the rotation stays identity.
    auto at = [&](float distance) {
        return btTransform(btQuaternion::getIdentity(),
                           toBt(ray->origin + ray->direction * distance));
    };
    const btVector3 reach(radius, radius, radius);
    // A 20 m sweep runs as 0 to 8, 8 to 16 and 16 to 20. The pieces go in order along the ray, so
    // the first one with a hit holds the nearest hit and the rest can be skipped.
    for (float start = 0.0f; start < ray->length; start += SweepPiece) {
        const float end = std::min(start + SweepPiece, ray->length);
        // The start == 0.0f flag is true for the first piece alone, as only that one begins where
        // the caller placed the sphere. Later pieces begin partway through the same movement. Each
        // piece needs a fresh callback, since its fractions count from its own start.
        physics::ClosestSweep<MaskFilter> found(
            {layerMask, triggers}, toBt(ray->direction), start == 0.0f,
            {at(start).getOrigin(), at(end).getOrigin(), reach});
        sim_->world().convexSweepTest(&sphere, at(start), at(end), found);
        // The fraction covers this piece and not the whole sweep, so the piece's start is added
        // back: 0.5 in the piece from 8 to 16 gives 8 + 0.5 * 8 = 12 m.
        if (found.hit)
            return makeHit(*found.hit->slot, toVec3(found.hit->point), found.hit->normal,
                           start + found.hit->fraction * (end - start));
    }
    return std::nullopt;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius,
                                                   std::uint32_t layerMask,
                                                   TriggerMode triggers) const {
    std::vector<Collider*> out;
    // Unlike sphereCast there is no ray to fall back on, so a radius of zero, below zero or NaN
    // finds nothing.
    if (!(radius > 0.0f)) return out;
    btSphereShape sphere(radius);
    // The probe is never added to the world; contactTest takes it from outside. It keeps a bare
    // pointer to the sphere, which therefore has to outlive it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    physics::Overlaps<MaskFilter> found({layerMask, triggers}, probe);
    sim_->world().contactTest(&probe, found);
    // One collider can produce several contacts, so each is added on its first contact and skipped
    // after that. The search is linear in the number of colliders found so far.
    for (const auto& contact : found.contacts)
        if (std::find(out.begin(), out.end(), contact.slot->collider) == out.end())
            out.push_back(contact.slot->collider);
    return out;
}

} // namespace rl
