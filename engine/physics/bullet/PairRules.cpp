/*
 * Decides which pairs of Bullet objects are worth testing for contacts. Bullet's broadphase asks
 * the filter, which finds both body records and passes them to the rules. Ignored collider pairs
 * are kept as a sorted list of ids, lower id first, so that lookups can use binary search.
 */
#include "engine/physics/bullet/PairRules.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace rl::physics {
namespace {

// Both (7, 3) and (3, 7) become (3, 7), so callers may pass ids in either order.
std::pair<std::uint64_t, std::uint64_t> ordered(std::uint64_t a, std::uint64_t b) {
    return a < b ? std::pair(a, b) : std::pair(b, a);
}

// A character never touches what hangs below it (its own hit boxes, weapon, triggers).
bool carries(const BodyRecord& character, const BodyRecord& other) {
    return character.kind == BodyKind::Character &&
           other.owner->transform().isChildOf(character.owner->transform());
}

} // namespace

void PairRules::setIgnored(std::uint64_t a, std::uint64_t b, bool ignore) {
    const auto key = ordered(a, b);
    // The search gives the insertion point that keeps the list sorted: (2, 5) goes between (1, 2)
    // and (3, 7). Repeating a call changes nothing.
    const auto at = std::lower_bound(ignored_.begin(), ignored_.end(), key);
    const bool present = at != ignored_.end() && *at == key;
    if (ignore && !present) ignored_.insert(at, key);
    if (!ignore && present) ignored_.erase(at);
}

bool PairRules::ignored(std::uint64_t a, std::uint64_t b) const {
    return !ignored_.empty() && std::binary_search(ignored_.begin(), ignored_.end(), ordered(a, b));
}

void PairRules::forget(std::uint64_t colliderId) {
    std::erase_if(ignored_,
                  [&](const auto& p) { return p.first == colliderId || p.second == colliderId; });
}

// A body without colliders would count as fully ignored, but interact() has already turned those
// away.
bool PairRules::everyPartIgnored(const BodyRecord& a, const BodyRecord& b) const {
    if (ignored_.empty()) return false;
    for (const ColliderSlot* x : a.colliders)
        for (const ColliderSlot* y : b.colliders)
            if (!ignored(x->collider->id(), y->collider->id())) return false;
    return true;
}

bool PairRules::interact(const BodyRecord& a, const BodyRecord& b) const {
    if (a.colliders.empty() || b.colliders.empty()) return false;
    // The null test matters: two objects without a Rigidbody would otherwise compare as parts of
    // one body.
    if (a.rigidbody && a.rigidbody == b.rigidbody) return false; // parts of one body
    if (a.trigger || b.trigger) {
        if (!a.moves() && !b.moves()) return false;
    } else if (!a.isDynamic() && !b.isDynamic()) {
        return false; // nothing would respond
    }
    if (!layers.collides(a.owner->layer, b.owner->layer)) return false;
    // The check looks only at what hangs below its first argument, so it is made both ways.
    if (carries(a, b) || carries(b, a)) return false;
    return !everyPartIgnored(a, b);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Installing a filter callback replaces Bullet's own group and mask test, so it is repeated
    // here.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const BodyRecord* x = recordOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const BodyRecord* y = recordOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    return x && y && rules_.interact(*x, *y);
}

} // namespace rl::physics
