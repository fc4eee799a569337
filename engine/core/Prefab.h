#pragma once
// Templates of objects. A prefab is a function that builds an object tree at a pose; scene data
// (levels, pickups, effects) hands them around and game code makes instances of them.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace rl {

class GameObject;
class Transform;
class World;

struct Spawn {
    Transform* parent = nullptr;
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
};

using Prefab = std::function<GameObject*(World&, const Spawn&)>;

// Builders make the root inactive and posed, add components and set their fields, then
// activate it: every component exists before any of them is created.
GameObject* beginPrefab(World& world, const Spawn& spawn, std::string name);
GameObject* finishPrefab(GameObject* root);

GameObject* instantiate(const Prefab& prefab, const Spawn& spawn = {});

} // namespace rl
