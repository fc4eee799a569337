#pragma once
// Turns the contact manifolds of each step into trigger enter/stay/exit and collision enter
// calls on the components of both sides. Calls run from a snapshot: hooks may destroy,
// deactivate or spawn things. A collider leaving the simulation ends its trigger pairs at once;
// while hooks run, those exits wait until the current batch is done.
#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace rl::physics {

class PairRules;

class ContactEvents {
public:
    void collect(btDispatcher& dispatcher, const PairRules& rules);
    void deliver();
    void forget(const Collider& collider);

private:
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        std::uint64_t first = 0, second = 0; // collider ids, first < second
        Ref<Collider> a, b;                  // a has id `first`
        bool operator<(const Pair& o) const {
            return first != o.first ? first < o.first : second < o.second;
        }
    };
    struct Touch {
        Pair pair;
        bool trigger = false;
        float closest = 0.0f;
        Vec3 velocityA{0.0f}, velocityB{0.0f};
        std::vector<ContactPoint> contactsOnA;
    };
    struct TriggerEvent {
        Phase phase;
        Ref<Collider> a, b;
    };
    struct ContactEvent {
        Ref<Collider> a, b;
        Vec3 velocityA{0.0f}, velocityB{0.0f};
        std::vector<ContactPoint> contactsOnA;
    };

    static std::vector<Touch> gatherTouches(btDispatcher& dispatcher, const PairRules& rules);
    void updateTriggers(const std::vector<Touch>& touches);
    void updateContacts(const std::vector<Touch>& touches);
    void flushExits();
    static void send(const TriggerEvent& event);
    static void send(const ContactEvent& event);

    std::vector<Pair> triggers_; // overlapping after the last step, sorted
    std::vector<Pair> contacts_; // touching after the last step, sorted
    std::vector<TriggerEvent> triggerEvents_;
    std::vector<ContactEvent> contactEvents_;
    std::vector<TriggerEvent> pendingExits_;
    bool delivering_ = false;
};

} // namespace rl::physics
