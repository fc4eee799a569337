#pragma once
// Bullet query callbacks that turn hits into colliders and filter them collider by collider, so
// a part of a compound body is judged by its own layer and trigger flag.
//
// A Filter has `bool acceptsBody(const BodyRecord&) const` (a cheap test per Bullet object) and
// `bool accepts(const ColliderSlot&) const`. One whose acceptsBody does not look at the parts
// says `static constexpr bool SkipsRefusedBodies = true`: a body it lets through still has its
// parts placed, as any query it meets would have them, but one with no part it accepts goes no
// further, since Bullet would test every part only for the filter to turn each hit down.
#include <algorithm>
#include <optional>
#include <vector>

#include <LinearMath/btAabbUtil2.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/BodyRecord.h"

namespace rl::physics {

struct FoundHit {
    const ColliderSlot* slot = nullptr;
    btScalar fraction = 1.0f;
    btVector3 normal{0.0f, 0.0f, 0.0f};
    btVector3 point{0.0f, 0.0f, 0.0f}; // sweeps only
};

// Compound parts report their child index in m_triangleIndex; other shapes have one collider.
inline const ColliderSlot* slotHit(const btCollisionObject* object,
                                   const btCollisionWorld::LocalShapeInfo* info) {
    const BodyRecord* body = recordOf(object);
    return body ? body->colliderAt(info ? info->m_triangleIndex : -1) : nullptr;
}

// The segment a ray query, or the centre of a swept shape, covers.
struct RaySegment {
    btVector3 from, to;
    btVector3 reach{0.0f, 0.0f, 0.0f}; // a swept shape's half extents round the segment
};

// A body whose parts are placed on demand stands in the broadphase as its whole reach; a ray
// (or a swept shape) that misses the bounds of its placed parts cannot hit any of them, so
// Bullet need not test each one.
inline bool missesParts(const btBroadphaseProxy* proxy, const RaySegment& ray) {
    const BodyRecord* body = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!body->compound || !body->compound->placesOnDemand()) return false;
    btVector3 lo, hi;
    body->compound->partsAabb(body->object->getWorldTransform(), lo, hi);
    // As much room as Bullet leaves round every broadphase entry.
    const btVector3 slack =
        ray.reach +
        btVector3(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    btScalar reached = 1.0f;
    btVector3 normal;
    return !btRayAabb(ray.from, ray.to, lo - slack, hi + slack, reached, normal);
}

// A body the filter lets through has its parts placed before Bullet tests them; knowing the
// query's segment lets it pass over bodies it cannot reach.
template <class Filter>
bool passes(const Filter& filter, const btBroadphaseProxy* proxy,
            const std::optional<RaySegment>& segment = std::nullopt) {
    BodyRecord* body = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!body || !filter.acceptsBody(*body)) return false;
    placeIfStale(*body);
    if (segment && missesParts(proxy, *segment)) return false;
    if constexpr (requires { Filter::SkipsRefusedBodies; })
        return std::any_of(body->colliders.begin(), body->colliders.end(),
                           [&](const ColliderSlot* part) { return filter.accepts(*part); });
    return true;
}

// Places the stale bodies a ray with this filter would look at, as casting it would, and says
// whether it would look at the parts of any body (a Rigidbody or what rides on one).
template <class Filter>
bool placeAlong(btCollisionWorld& world, const Filter& filter, const RaySegment& ray) {
    struct Visit : btCollisionWorld::RayResultCallback {
        const Filter* filter;
        const RaySegment* ray;
        mutable bool looksAtBodies = false;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (passes(*filter, proxy, *ray)) {
                const BodyRecord* body =
                    recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
                if (body->moves() && body->kind != BodyKind::Character) looksAtBodies = true;
            }
            return false;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override {
            return m_closestHitFraction;
        }
    } visit;
    visit.filter = &filter;
    visit.ray = &ray;
    world.rayTest(ray.from, ray.to, visit);
    return visit.looksAtBodies;
}

inline btVector3 worldNormal(const btCollisionObject* object, const btVector3& normal,
                             bool inWorldSpace) {
    return inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

template <class Filter> class ClosestRay : public btCollisionWorld::RayResultCallback {
public:
    explicit ClosestRay(const Filter& filter) : filter_(filter) {}
    // Knowing the segment lets it pass over bodies it cannot reach.
    ClosestRay(const Filter& filter, const RaySegment& ray) : filter_(filter), ray_(ray) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return passes(filter_, proxy, ray_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorldSpace) override {
        const ColliderSlot* slot = slotHit(r.m_collisionObject, r.m_localShapeInfo);
        if (!slot || !filter_.accepts(*slot)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = FoundHit{slot,
                       r.m_hitFraction,
                       worldNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorldSpace),
                       {}};
        return r.m_hitFraction;
    }

    std::optional<FoundHit> hit;

private:
    Filter filter_;
    std::optional<RaySegment> ray_;
};

template <class Filter> class AllRays : public btCollisionWorld::RayResultCallback {
public:
    explicit AllRays(const Filter& filter) : filter_(filter) {}
    // Knowing the segment lets it pass over bodies it cannot reach.
    AllRays(const Filter& filter, const RaySegment& ray) : filter_(filter), ray_(ray) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return passes(filter_, proxy, ray_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorldSpace) override {
        const ColliderSlot* slot = slotHit(r.m_collisionObject, r.m_localShapeInfo);
        if (slot && filter_.accepts(*slot)) {
            m_collisionObject = r.m_collisionObject;
            hits.push_back({slot,
                            r.m_hitFraction,
                            worldNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorldSpace),
                            {}});
        }
        return m_closestHitFraction; // unchanged: keep looking along the whole ray
    }

    std::vector<FoundHit> hits;

private:
    Filter filter_;
    std::optional<RaySegment> ray_;
};

// Hits of a convex shape swept along `direction`. Surfaces it moves away from or along don't
// count; with skipStartOverlaps, neither does what it overlaps before moving.
template <class Filter> class ClosestSweep : public btCollisionWorld::ConvexResultCallback {
public:
    ClosestSweep(const Filter& filter, const btVector3& direction, bool skipStartOverlaps)
        : filter_(filter), direction_(direction), skipStartOverlaps_(skipStartOverlaps) {}
    // Knowing where the shape's centre goes and how far the shape reaches round it lets it pass
    // over bodies it cannot touch.
    ClosestSweep(const Filter& filter, const btVector3& direction, bool skipStartOverlaps,
                 const RaySegment& centre)
        : filter_(filter), direction_(direction), skipStartOverlaps_(skipStartOverlaps),
          centre_(centre) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return passes(filter_, proxy, centre_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorldSpace) override {
        const ColliderSlot* slot = slotHit(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!slot || !filter_.accepts(*slot)) return m_closestHitFraction;
        const btVector3 normal =
            worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, inWorldSpace);
        if (normal.dot(direction_) >= 0.0f) return m_closestHitFraction;
        if (skipStartOverlaps_ && r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit = FoundHit{slot, r.m_hitFraction, normal,
                       r.m_hitPointLocal}; // the point is in world space
        return r.m_hitFraction;
    }

    std::optional<FoundHit> hit;

private:
    Filter filter_;
    btVector3 direction_;
    bool skipStartOverlaps_;
    std::optional<RaySegment> centre_;
};

// Everything overlapping a probe object (which need not be in the world).
template <class Filter> class Overlaps : public btCollisionWorld::ContactResultCallback {
public:
    struct Contact {
        const ColliderSlot* slot;
        float distance; // negative: overlapping
        Vec3 pushOut;   // the direction that moves the probe out
    };

    Overlaps(const Filter& filter, const btCollisionObject& probe)
        : filter_(filter), probe_(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return passes(filter_, proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        const bool probeFirst = w0->getCollisionObject() == &probe_;
        const BodyRecord* body =
            recordOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject());
        const ColliderSlot* slot = body ? body->colliderAt(probeFirst ? index1 : index0) : nullptr;
        if (!slot || !filter_.accepts(*slot)) return 0.0f;
        // Bullet's normal points from the second object towards the first.
        const Vec3 normal = toVec3(cp.m_normalWorldOnB);
        contacts.push_back({slot, cp.getDistance(), probeFirst ? normal : -normal});
        return 0.0f;
    }

    std::vector<Contact> contacts;

private:
    Filter filter_;
    const btCollisionObject& probe_;
};

} // namespace rl::physics
