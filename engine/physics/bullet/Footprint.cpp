/*
 * Records what a query's bounds meet in the broadphase as a list that can be compared with a later
 * one. Each object found is turned into an entry or refused; at the end the list is sorted by
 * object address and handed out, or dropped if something refused was met.
 */
#include "engine/physics/bullet/Footprint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace rl::physics {

// Layer and trigger flag are read from the first collider, which stands for the whole object. A
// still object moved away and back compares unequal through its revision, while a capsule back at
// the same pose compares equal.
bool Footprint::add(const btCollisionObject& object, bool accepted) {
    const BodyRecord* record = recordOf(&object);
    if (!record || record->colliders.empty()) return false;
    const bool character = record->kind == BodyKind::Character;
    if (record->moves() && !character) return false;
    const Collider& collider = *record->colliders.front()->collider;
    // A capsule is placed after every move, where it was or not: its pose tells.
    const int revision = character ? 0 : object.getUpdateRevisionInternal();
    entries_.push_back({&object, object.getCollisionShape(), revision, object.getWorldTransform(),
                        collider.gameObject().layer, collider.isTrigger(), accepted});
    return true;
}

// The broadphase's order changes as its trees are rebalanced; the set is what counts.
std::optional<Footprint> Footprint::finish(bool stillOnly) {
    if (!stillOnly) return std::nullopt;
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.object < b.object; });
    return std::move(*this);
}

// Everything but the object's address is a fixed filler, so a body that moves or changes shape
// still compares equal.
void Footprint::addBody(const btCollisionObject& object) {
    entries_.push_back({&object, nullptr, 0, btTransform::getIdentity(), 0, false, false});
    metBodies_ = true;
}

std::optional<Footprint> Footprint::ofSegment(btCollisionWorld& world, const btVector3& from,
                                              const btVector3& to, bool keepBodies) {
    struct Collect : btBroadphaseRayCallback {
        Footprint found;
        bool keepBodies = false;
        bool still = true;
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (found.add(*object, true)) return true;
            if (keepBodies)
                found.addBody(*object);
            else
                still = false;
            return true;
        }
    } collect;
    collect.keepBodies = keepBodies;
    btVector3 direction = to - from;
    const btScalar length = direction.length();
    // A segment of zero length keeps a zero direction, which avoids dividing by zero here and
    // below.
    if (length > 0.0f) direction /= length;
    for (int axis = 0; axis < 3; ++axis) {
        // Going from the origin to (0, 0, -4) gives inverses (large, large, -1), signs (0, 0, 1)
        // and a maximum of 4.
        collect.m_rayDirectionInverse[axis] =
            direction[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[axis];
        collect.m_signs[axis] = collect.m_rayDirectionInverse[axis] < 0.0f;
    }
    collect.m_lambda_max = length;
    world.getBroadphase()->rayTest(from, to, collect);
    return collect.found.finish(collect.still);
}

} // namespace rl::physics
