/*
 * Brackets the building of an object tree between making its root and switching it on, and runs
 * such builders against the current world.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rl {

GameObject* beginPrefab(World& world, const Spawn& spawn, std::string name) {
    GameObject* root = world.createObject(std::move(name), spawn.parent, false);
    // The pose is in world space, so the parent's own pose does not shift it.
    root->transform().setPositionAndRotation(spawn.position, spawn.rotation);
    return root;
}

GameObject* finishPrefab(GameObject* root) {
    if (root) root->setActive(true);
    return root;
}

GameObject* instantiate(const Prefab& prefab, const Spawn& spawn) {
    if (!prefab) {
        Log::error("Cannot instantiate an empty template");
        return nullptr;
    }
    return prefab(World::current(), spawn);
}

} // namespace rl
