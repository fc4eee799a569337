/*
 * Hands out objects by template index and keeps a list of references for each index. An instance
 * goes back simply by being deactivated, so the inactive flag is the only mark that it is free.
 */
#include "fps/ObjectPool.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rl {

GameObject* ObjectPool::reusable(int index) {
    auto& made = instances_[static_cast<size_t>(index)];
    // Drops dead references first, and objects already due for destruction, so that neither is
    // handed out again.
    std::erase_if(made, [](const Ref<GameObject>& o) { return !o || o->destroyRequested(); });
    for (const Ref<GameObject>& o : made)
        if (!o->activeSelf()) return o.get();
    return nullptr;
}

GameObject* ObjectPool::spawn(int index, const Vec3& position, const Quat& rotation) {
    if (index < 0 || index >= static_cast<int>(templates.size()) ||
        !templates[static_cast<size_t>(index)]) {
        Log::error("ObjectPool: no template at index " + std::to_string(index));
        return nullptr;
    }
    // Templates may be added after earlier spawns; the lists must catch up before reusable()
    // indexes them.
    if (instances_.size() < templates.size()) instances_.resize(templates.size());
    if (GameObject* again = reusable(index)) {
        // Posed while still inactive, so it never becomes active at its old place.
        again->transform().setPositionAndRotation(position, rotation);
        again->setActive(true);
        return again;
    }
    GameObject* made =
        instantiate(templates[static_cast<size_t>(index)], Spawn{nullptr, position, rotation});
    if (!made) return nullptr;
    made->transform().setPositionAndRotation(position, rotation);
    made->setActive(true);
    instances_[static_cast<size_t>(index)].push_back(made);
    return made;
}

void ObjectPool::recycle(GameObject& instance) {
    instance.setActive(false);
}

int ObjectPool::instanceCount(int index) const {
    // An index that was never spawned may have no list yet and counts as 0.
    if (index < 0 || index >= static_cast<int>(instances_.size())) return 0;
    const auto& made = instances_[static_cast<size_t>(index)];
    return static_cast<int>(
        std::count_if(made.begin(), made.end(), [](const Ref<GameObject>& o) { return bool(o); }));
}

} // namespace rl
