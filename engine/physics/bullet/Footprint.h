#pragma once
// What a query could have met: the objects whose broadphase bounds meet the query's bounds, each
// with everything about it the query's answer depends on. The same query asked again with an
// equal footprint gives the same answer, so it need not be asked. Only still objects (colliders
// without a Rigidbody) and character capsules may be met: a body's parts can change without its
// object knowing, so a footprint that meets one is refused, unless the asking query keeps bodies
// and makes sure itself that it looks at none of their parts (a soldier whose placed hit boxes
// the ray misses, or whose layers it ignores adds nothing to the answer). A still object that is
// moved, reshaped, put on another layer or made anew compares unequal, and so does a capsule
// placed anywhere but where it was.
#include <optional>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/BodyRecord.h"

namespace rl::physics {

class Footprint {
public:
    // Null when something that moves meets the box, `self` aside. `accepts(slot)` is whether
    // the query lets the collider through, and is kept with it.
    template <class Accepts>
    static std::optional<Footprint> ofBox(btCollisionWorld& world, const btVector3& lo,
                                          const btVector3& hi, const btCollisionObject* self,
                                          const Accepts& accepts);
    // Null when something that moves meets the segment, unless `keepBodies`: then a body met is
    // kept by its object alone.
    static std::optional<Footprint> ofSegment(btCollisionWorld& world, const btVector3& from,
                                              const btVector3& to, bool keepBodies = false);

    // Whether a body was met (and kept).
    bool metBodies() const { return metBodies_; }

    bool operator==(const Footprint& other) const = default;

private:
    struct Entry {
        const btCollisionObject* object;
        const btCollisionShape* shape;
        int revision; // Bullet's count of a still object's moves and reshapes
        btTransform pose;
        int layer;
        bool trigger;
        bool accepted;
        bool operator==(const Entry& other) const = default;
    };

    // False for a body.
    bool add(const btCollisionObject& object, bool accepted);
    void addBody(const btCollisionObject& object);
    std::optional<Footprint> finish(bool stillOnly);

    std::vector<Entry> entries_;
    bool metBodies_ = false;
};

template <class Accepts>
std::optional<Footprint> Footprint::ofBox(btCollisionWorld& world, const btVector3& lo,
                                          const btVector3& hi, const btCollisionObject* self,
                                          const Accepts& accepts) {
    struct Collect : btBroadphaseAabbCallback {
        Footprint found;
        const btCollisionObject* self;
        const Accepts* accepts;
        bool still = true;
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object == self) return true;
            const BodyRecord* record = recordOf(object);
            const bool accepted =
                record && !record->colliders.empty() && (*accepts)(*record->colliders.front());
            if (!found.add(*object, accepted)) still = false;
            return true;
        }
    } collect;
    collect.self = self;
    collect.accepts = &accepts;
    world.getBroadphase()->aabbTest(lo, hi, collect);
    return collect.found.finish(collect.still);
}

} // namespace rl::physics
