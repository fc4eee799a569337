#pragma once
// The single instance of a component type, kept per world: a component claims the slot of the
// world it lives in and readers see the current world's only, so no world reads an object of
// another and nothing is made by reading.
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace rl {

template <class T> class WorldInstance {
public:
    // The current world's instance, or nullptr. One destroyed this frame no longer counts.
    static T* get() {
        World* world = World::currentOrNull();
        return world ? liveIn(*world) : nullptr;
    }
    // get(), or else the current world's first T, active or not, kept as the instance.
    static T* getOrFirst() {
        if (T* live = get()) return live;
        World* world = World::currentOrNull();
        T* first = world ? world->findObjectOfType<T>(true) : nullptr;
        if (first) claim(*first);
        return first;
    }
    // Makes `candidate` its world's instance unless another one lives; true when it is.
    static bool claim(T& candidate) {
        T* live = liveIn(candidate.world());
        if (live && live != &candidate) return false;
        slotOf(candidate.world()).live = &candidate;
        return true;
    }
    // Makes `candidate` its world's instance, replacing the one before.
    static void take(T& candidate) { slotOf(candidate.world()).live = &candidate; }
    static bool is(const T& candidate) { return liveIn(candidate.world()) == &candidate; }
    static void release(T& leaving) {
        if (Slot* slot = leaving.world().services.template localIfMade<Slot>();
            slot && slot->live.get() == &leaving)
            slot->live.reset();
    }

private:
    struct Slot {
        Ref<T> live;
    };
    static Slot& slotOf(World& world) { return world.services.template local<Slot>(); }
    static T* liveIn(const World& world) {
        const Slot* slot = world.services.template localIfMade<Slot>();
        T* live = slot ? slot->live.get() : nullptr;
        return live && !live->destroyRequested() ? live : nullptr;
    }
};

} // namespace rl
