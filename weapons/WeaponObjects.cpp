/*
 * Builds a weapon's object under its holder, with the model on a child of its own, so that the two
 * animators move separate transforms. The returned behaviour already points to that child through
 * weaponMesh.
 */
#include "weapons/WeaponObjects.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "fps/KitAnimators.h"
#include "weapons/WeaponBehavior.h"

namespace rl {

WeaponBehavior* addWeaponObject(World& world, GameObject& holder, const std::string& name,
                                MeshPtr model, const Vec3& modelPosition) {
    GameObject* object = world.createObject(name, &holder.transform());
    object->addComponent<Animator>(kit::weaponObjectAnimatorController());
    GameObject* mesh = world.createObject(name + "Model", &object->transform());
    mesh->transform().setLocalPosition(modelPosition);
    mesh->addComponent<Animator>(kit::weaponModelAnimatorController());
    // Without a model the child is still made, just with no renderer.
    if (model) mesh->addComponent<MeshRenderer>()->mesh = std::move(model);
    auto* weapon = object->addComponent<WeaponBehavior>();
    weapon->weaponMesh = mesh;
    return weapon;
}

} // namespace rl
