/*
 * Each step's Bullet manifolds become hook calls in two stages. The collecting stage reduces
 * contact points to one record per collider pair, compares those with the pairs remembered from
 * the step before, and queues events without calling a hook. The delivering stage empties the
 * queues and runs the hooks, trigger events before collision events. Dropping a collider removes
 * its remembered pairs and sends its trigger exits, after the running batch if a hook is the
 * cause. Grouping, merging and searching all rely on pairs being sorted by their two ids, lower id
 * first.
 */
#include "engine/physics/bullet/ContactEvents.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BodyRecord.h"
#include "engine/physics/bullet/PairRules.h"

namespace rl::physics {
namespace {

// A new contact counts from this separation; once counted it lasts while Bullet keeps any
// point for the pair, so resting bodies don't flicker in and out.
constexpr float ContactSlop = 0.005f;

// One manifold point, turned so that side A is the collider with the lower id, whichever body
// Bullet put first. Points of the same pair from different manifolds can then be grouped.
struct PointRecord {
    std::uint64_t first, second;
    ColliderSlot* a; // the one with id `first`
    ColliderSlot* b;
    const BodyRecord* bodyA;
    const BodyRecord* bodyB;
    bool trigger;
    ContactPoint onA;
};

// Components of the collider's object, and of its body's object when that is another one.
std::vector<Ref<Component>> receiversOf(const Collider& collider) {
    std::vector<Ref<Component>> out;
    const GameObject& object = collider.gameObject();
    for (const auto& component : object.components())
        out.emplace_back(component.get());
    const Rigidbody* body = object.getComponentInParent<Rigidbody>();
    // If the Rigidbody sits on the collider's own object, its components are already listed;
    // adding them again would call their hooks twice.
    if (body && &body->gameObject() != &object)
        for (const auto& component : body->gameObject().components())
            out.emplace_back(component.get());
    return out;
}

// Disabled components hear nothing; components of a just deactivated object still hear the exit.
template <class Hook> void callReceivers(const Collider& self, Hook&& hook) {
    // The receivers are gathered before the first hook runs, so hooks may add or remove
    // components. Each one is looked up again just before its call, so one that an earlier hook
    // disabled is skipped.
    for (const Ref<Component>& receiver : receiversOf(self))
        if (Component* component = receiver.get(); component && component->enabled())
            hook(*component);
}

Collision collisionWith(Collider& other, const Vec3& otherVelocity, const Vec3& ownVelocity) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.gameObject = c.rigidbody ? &c.rigidbody->gameObject() : &other.gameObject();
    // Seen from the receiving side: if it moves at 3 along x and the other rests, this is -3 along
    // x, and the other side is told +3.
    c.relativeVelocity = otherVelocity - ownVelocity;
    return c;
}

} // namespace

// Flattens all manifolds into points, sorts them by pair, then folds each run of equal pairs into
// one Touch. The result is sorted and holds each pair once, which both update methods depend on.
std::vector<ContactEvents::Touch> ContactEvents::gatherTouches(btDispatcher& dispatcher,
                                                               const PairRules& rules) {
    std::vector<PointRecord> points;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const BodyRecord* body0 = recordOf(manifold->getBody0());
        const BodyRecord* body1 = recordOf(manifold->getBody1());
        if (!body0 || !body1) continue;
        const bool trigger = body0->trigger || body1->trigger;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& p = manifold->getContactPoint(j);
            // The collider is looked up for each point, since points of one manifold can belong to
            // different parts of a compound body.
            ColliderSlot* slot0 = body0->colliderAt(p.m_index0);
            ColliderSlot* slot1 = body1->colliderAt(p.m_index1);
            if (!slot0 || !slot1) continue;
            const std::uint64_t id0 = slot0->collider->id(), id1 = slot1->collider->id();
            // The broadphase filter rejects two bodies only when every combination of their parts
            // is ignored, so single ignored combinations still arrive here and are dropped.
            if (rules.ignored(id0, id1)) continue;
            // Bullet's normal points from body 1 towards body 0.
            const Vec3 normal0 = toVec3(p.m_normalWorldOnB);
            const Vec3 point = toVec3((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f);
            if (id0 < id1)
                points.push_back({id0,
                                  id1,
                                  slot0,
                                  slot1,
                                  body0,
                                  body1,
                                  trigger,
                                  {point, normal0, p.getDistance()}});
            else
                points.push_back({id1,
                                  id0,
                                  slot1,
                                  slot0,
                                  body1,
                                  body0,
                                  trigger,
                                  {point, -normal0, p.getDistance()}});
        }
    }
    // Being stable, the sort leaves the points of one pair in the order Bullet gave them.
    std::stable_sort(points.begin(), points.end(), [](const PointRecord& x, const PointRecord& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });

    std::vector<Touch> touches;
    for (const PointRecord& p : points) {
        // Equal pairs are adjacent after the sort, so comparing with the last Touch is enough to
        // detect a new one.
        if (touches.empty() || touches.back().pair.first != p.first ||
            touches.back().pair.second != p.second) {
            Touch t;
            t.pair = {p.first, p.second, Ref<Collider>(p.a->collider),
                      Ref<Collider>(p.b->collider)};
            t.trigger = p.trigger;
            t.closest = p.onA.separation;
            // Velocities are stored now and travel with the event, so hooks that run earlier in
            // the delivery can't alter what later ones are told.
            t.velocityA = p.bodyA->impactVelocity();
            t.velocityB = p.bodyB->impactVelocity();
            touches.push_back(std::move(t));
        }
        Touch& t = touches.back();
        t.closest = std::min(t.closest, p.onA.separation);
        // `closest` counts every point, but only points within the slop are listed. A pair whose
        // points are all at 0.01 still gets a Touch, with an empty list.
        if (p.onA.separation <= ContactSlop) t.contactsOnA.push_back(p.onA);
    }
    return touches;
}

void ContactEvents::collect(btDispatcher& dispatcher, const PairRules& rules) {
    const std::vector<Touch> touches = gatherTouches(dispatcher, rules);
    updateTriggers(touches);
    updateContacts(touches);
}

void ContactEvents::updateTriggers(const std::vector<Touch>& touches) {
    std::vector<Pair> now;
    // Triggers need real overlap or touch; the slop doesn't apply to them. Filtering keeps the
    // sorted order.
    for (const Touch& t : touches)
        if (t.trigger && t.closest <= 0.0f) now.push_back(t.pair);

    // Both lists are sorted: one merge gives enter, stay and exit.
    auto before = triggers_.begin();
    auto after = now.begin();
    while (before != triggers_.end() || after != now.end()) {
        // With (1,2) and (3,4) before and (3,4) and (5,6) now, the merge queues Exit for (1,2),
        // Stay for (3,4) and Enter for (5,6).
        if (after == now.end() || (before != triggers_.end() && *before < *after)) {
            triggerEvents_.push_back({Phase::Exit, before->a, before->b});
            ++before;
        } else if (before == triggers_.end() || *after < *before) {
            triggerEvents_.push_back({Phase::Enter, after->a, after->b});
            ++after;
        } else {
            triggerEvents_.push_back({Phase::Stay, after->a, after->b});
            ++before;
            ++after;
        }
    }
    triggers_ = std::move(now);
}

void ContactEvents::updateContacts(const std::vector<Touch>& touches) {
    std::vector<Pair> now;
    for (const Touch& t : touches) {
        if (t.trigger) continue;
        const bool was = std::binary_search(contacts_.begin(), contacts_.end(), t.pair);
        // At 0.004 a new pair is accepted. If it drifts to 0.01 it stays in the list without a
        // second event, while a pair first seen at 0.01 has to wait.
        if (!was && t.closest > ContactSlop) continue;
        now.push_back(t.pair);
        // A new pair got here with `closest` within the slop, so its contact list holds at least
        // one point.
        if (!was)
            contactEvents_.push_back({t.pair.a, t.pair.b, t.velocityA, t.velocityB, t.contactsOnA});
    }
    contacts_ = std::move(now);
}

void ContactEvents::deliver() {
    delivering_ = true;
    // Both queues are emptied before any hook runs, so the loops below walk local lists that hooks
    // can't change.
    const std::vector<TriggerEvent> triggerEvents = std::exchange(triggerEvents_, {});
    const std::vector<ContactEvent> contactEvents = std::exchange(contactEvents_, {});
    for (const TriggerEvent& e : triggerEvents)
        send(e);
    for (const ContactEvent& e : contactEvents)
        send(e);
    flushExits();
}

// Contacts are dropped silently because collisions have no exit event. Exits are copied out before
// the pairs are erased.
void ContactEvents::forget(const Collider& collider) {
    const std::uint64_t id = collider.id();
    auto involves = [id](const Pair& p) { return p.first == id || p.second == id; };
    for (const Pair& p : triggers_)
        if (involves(p)) pendingExits_.push_back({Phase::Exit, p.a, p.b});
    std::erase_if(triggers_, involves);
    std::erase_if(contacts_, involves);
    // Inside a delivery the exits stay queued, and the flush at its end sends them, so an Enter
    // still waiting in the batch comes before its Exit.
    if (!delivering_) flushExits();
}

void ContactEvents::flushExits() {
    delivering_ = true;
    // Exit hooks may remove more colliders, which queues more exits. The flag keeps that from
    // recursing, and swapping the batch out keeps the iteration valid; the loop ends once a round
    // adds nothing.
    while (!pendingExits_.empty()) {
        const std::vector<TriggerEvent> batch = std::exchange(pendingExits_, {});
        for (const TriggerEvent& e : batch)
            send(e);
    }
    delivering_ = false;
}

void ContactEvents::send(const TriggerEvent& event) {
    auto deliverTo = [&](Collider& self, Collider& other) {
        callReceivers(self, [&](Component& c) {
            switch (event.phase) {
            case Phase::Enter:
                c.onTriggerEnter(other);
                break;
            case Phase::Stay:
                c.onTriggerStay(other);
                break;
            case Phase::Exit:
                c.onTriggerExit(other);
                break;
            }
        });
    };
    if (Collider* a = event.a.get(), *b = event.b.get(); a && b) deliverTo(*a, *b);
    // Both colliders are looked up again because the hooks just called on the first side may have
    // destroyed either one.
    if (Collider* a = event.a.get(), *b = event.b.get(); a && b) deliverTo(*b, *a);
}

void ContactEvents::send(const ContactEvent& event) {
    if (Collider* a = event.a.get(), *b = event.b.get(); a && b) {
        Collision onA = collisionWith(*b, event.velocityB, event.velocityA);
        onA.contacts = event.contactsOnA;
        callReceivers(*a, [&](Component& c) { c.onCollisionEnter(onA); });
    }
    if (Collider* a = event.a.get(), *b = event.b.get(); a && b) {
        Collision onB = collisionWith(*a, event.velocityA, event.velocityB);
        onB.contacts = event.contactsOnA;
        // Stored normals point towards A, so they are flipped to point towards B for its own copy.
        for (ContactPoint& p : onB.contacts)
            p.normal = -p.normal;
        callReceivers(*b, [&](Component& c) { c.onCollisionEnter(onB); });
    }
}

} // namespace rl::physics
