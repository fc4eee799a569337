#include "content/weapons/WeaponBuilder.h"

#include <map>

#include "content/weapons/WeaponCatalog.h"
#include "content/weapons/WeaponLooks.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"
#include "weapons/WeaponFields.h"
#include "weapons/WeaponObjects.h"

namespace rl {
namespace {

// Where the model sits in front of the eye: right, down and ahead.
const Vec3 ViewModelOffset{0.14f, -0.16f, 0.3f};
const Colour FlashTint{1.0f, 0.85f, 0.45f, 1.0f};
constexpr float DroppedMass = 2.0f;
constexpr float DroppedLifetime = 30.0f;

using ClipField = WeaponBehavior::Clip WeaponBehavior::*;
const std::map<std::string, ClipField>& clipFields() {
    static const std::map<std::string, ClipField> fields{
        {"fireSnd", &WeaponBehavior::fireSnd},
        {"meleeSnd", &WeaponBehavior::meleeSnd},
        {"reloadSnd", &WeaponBehavior::reloadSnd},
        {"reloadLastSnd", &WeaponBehavior::reloadLastSnd},
        {"noammoSnd", &WeaponBehavior::noammoSnd},
        {"readySnd", &WeaponBehavior::readySnd},
        {"pullSnd", &WeaponBehavior::pullSnd},
        {"blockSound", &WeaponBehavior::blockSound}};
    return fields;
}

GameObject* addModelPart(World& world, GameObject& parent, const char* name, MeshPtr mesh,
                         const Vec3& at, Colour tint = {}) {
    GameObject* part = world.createObject(name, &parent.transform());
    part->transform().setLocalPosition(at);
    auto* renderer = part->addComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material.tintColour = tint;
    return part;
}

Prefab droppedCopy(const std::string& name, MeshPtr model) {
    return [name, model](World& world, const Spawn& spawn) {
        GameObject* copy = beginPrefab(world, spawn, name + " (dropped)");
        copy->addComponent<MeshRenderer>()->mesh = model;
        auto* box = copy->addComponent<BoxCollider>();
        box->setSize(glm::max(model->boundsMax() - model->boundsMin(), Vec3(0.05f)));
        box->setCenter((model->boundsMax() + model->boundsMin()) * 0.5f);
        copy->addComponent<Rigidbody>()->setMass(DroppedMass);
        world.destroy(copy, DroppedLifetime);
        return finishPrefab(copy);
    };
}

void applyEntry(const WeaponEntry& entry, WeaponBehavior& weapon) {
    for (const auto& [field, value] : entry.fields)
        if (!weaponBehaviorFields().set(weapon, field, value))
            Log::error("Weapon " + entry.name + ": cannot set " + field);
    for (const auto& [field, sound] : entry.sounds)
        weapon.*clipFields().at(field) = weaponSound(sound);
}

void addLook(World& world, const WeaponEntry& entry, const WeaponLook& look,
             WeaponBehavior& weapon) {
    GameObject* model = weapon.weaponMesh.get();
    if (!model || !look.model) return;
    if (look.muzzle != Vec3(0.0f)) {
        GameObject* flash = addModelPart(
            world, *model, "MuzzleFlash",
            boxLook("MuzzleFlash", {0.05f, 0.05f, 0.08f}, {1, 1, 1, 1}), look.muzzle, FlashTint);
        weapon.muzzleFlash = flash;
        weapon.ignoreMeshShading = flash->getComponent<MeshRenderer>(); // the flash is never shaded
    }
    if (look.scoped) weapon.sniperModel = model;
    weapon.weaponDropObj = droppedCopy(entry.name, look.model);
}

} // namespace

void buildWeapons(World& world, PlayerWeapons& weapons, const WeaponCatalog& catalog) {
    GameObject& holder = weapons.gameObject();
    for (const WeaponEntry& entry : catalog.weapons) {
        const WeaponLook* look = weaponLook(entry.viewModel);
        WeaponBehavior* weapon = addWeaponObject(world, holder, entry.name,
                                                 look ? look->model : nullptr, ViewModelOffset);
        applyEntry(entry, *weapon);
        if (look) addLook(world, entry, *look, *weapon);
        weapons.weaponOrder.push_back(&weapon->gameObject());
    }
    weapons.backupWeapon = catalog.backupWeapon;
    for (const std::string& name : catalog.grenadeOrder)
        if (const int index = catalog.indexOf(name); index >= 0)
            weapons.grenadeOrder.push_back(weapons.weaponOrder[static_cast<size_t>(index)]);
}

} // namespace rl
