#pragma once
// What PhysicsWorld's ray queries are made of, shared with the queries that remember their
// answers, so both cast exactly the same segment through the same filter.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/bullet/QueryCallbacks.h"

namespace rl::physics {

// Lets through the colliders on the mask's layers, and triggers only when asked to.
struct MaskFilter {
    std::uint32_t mask;
    TriggerMode triggers;

    bool accepts(const ColliderSlot& slot) const {
        const Collider& c = *slot.collider;
        return (triggers == TriggerMode::Collide || !c.isTrigger()) &&
               (layerBit(c.gameObject().layer) & mask) != 0;
    }
    bool acceptsBody(const BodyRecord& body) const {
        return std::any_of(body.colliders.begin(), body.colliders.end(),
                           [&](const ColliderSlot* s) { return accepts(*s); });
    }
};

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit
    float length;
    btVector3 from() const { return toBt(origin); }
    btVector3 to() const { return toBt(origin + direction * length); }
    RaySegment segment() const { return {from(), to()}; }
};

// Null for a zero direction or a length that isn't positive.
inline std::optional<Ray> makeRay(const Vec3& origin, const Vec3& direction, float maxDistance) {
    const float size = glm::length(direction);
    const float length = std::min(maxDistance, MaxQueryDistance); // infinity becomes the cap
    if (!(size > 1e-6f) || !(length > 0.0f)) return std::nullopt;
    return Ray{origin, direction / size, length};
}

} // namespace rl::physics
