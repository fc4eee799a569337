#pragma once
// Makes the object a weapon lives on: the weapon object with its own animation controller
// (sprint and switch poses) and the model child with the model's controller ("Fire",
// "Reload", "Neutral", ...) and its renderer. The caller sets the weapon's fields and adds
// the object to the inventory's weaponOrder before the holder is activated.
#include <string>

#include "engine/render/Mesh.h"

namespace rl {

class GameObject;
class World;
class WeaponBehavior;

WeaponBehavior* addWeaponObject(World& world, GameObject& holder, const std::string& name,
                                MeshPtr model = nullptr, const Vec3& modelPosition = Vec3(0.0f));

} // namespace rl
