/*
 * Turns a mission's player object into an armed first-person rig. buildPlayerRig has the kit built
 * around the player and its camera child, hangs a PlayerWeapons on the kit's weapon holder, gives
 * it the C4 device and the catalogue's weapons, and activates the holder at the end. The catalogue
 * is read from weapons.json or, failing that, made here with a single empty-hands entry, so the
 * weapon building takes the same path in both cases.
 */
#include "content/scenes/PlayerRig.h"

#include "content/ContentErrors.h"
#include "content/ContentPaths.h"
#include "content/meshes/ItemMeshes.h"
#include "content/sounds/Sounds.h"
#include "content/weapons/WeaponBuilder.h"
#include "content/weapons/WeaponCatalog.h"
#include "content/weapons/WeaponLooks.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "fps/ObjectPool.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerKit.h"
#include "state/SceneObjectsContainer.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"

namespace rl {
namespace {

WeaponCatalog emptyHandsOnly() {
    WeaponCatalog catalog;
    WeaponEntry hands;
    hands.name = "Empty hands";
    hands.viewModel = "none";
    hands.fields = {
        {"unarmed", Value(true)}, {"haveWeapon", Value(true)}, {"doReload", Value(false)}};
    catalog.weapons.push_back(hands);
    // Index 0 is the one entry just added; an entry put in front of it would move it.
    catalog.backupWeapon = 0;
    return catalog;
}

// The weapon file; without a usable one the player has empty hands and the mission goes on.
WeaponCatalog loadCatalog() {
    const std::filesystem::path path = contentDir() / "weapons.json";
    if (!std::filesystem::exists(path)) {
        reportContentError(path.string() + ": missing; the player has empty hands only");
        return emptyHandsOnly();
    }
    WeaponCatalogResult result = readWeaponCatalog(path);
    if (result.catalog) return *result.catalog;
    reportContentError(result.error);
    return emptyHandsOnly();
}

// The bomb held in the hands while it is planted; shown by the inventory.
GameObject* addC4Device(World& world, GameObject& holder) {
    GameObject* device = world.createObject("C4", &holder.transform(), false);
    device->transform().setLocalPosition({0.1f, -0.2f, 0.35f});
    device->addComponent<MeshRenderer>()->mesh = bombMesh();
    return device;
}

} // namespace

void buildPlayerRig(World& world, SceneObjectsContainer& container) {
    GameObject* player = container.player.get();
    Transform* eye = player ? player->transform().find("MainCamera") : nullptr;
    // A null player and a missing camera both end here before anything is created, so the
    // container's inputControl and playerWeapons keep what they held.
    if (!eye) {
        Log::error("PlayerRig: the player needs a \"MainCamera\" child");
        return;
    }
    PlayerKit kit = buildPlayerKit(world, *player, eye->gameObject());
    auto* weapons = kit.weaponHolder->addComponent<PlayerWeapons>();
    weapons->changesnd = sounds::magazineOut();
    weapons->C4 = addC4Device(world, *kit.weaponHolder);
    buildWeapons(world, *weapons, loadCatalog());
    fillWeaponPool(*kit.pool);
    container.inputControl = kit.input;
    container.playerWeapons = weapons;
    // Comes after the weapons, the pool and the container's references are set, so whatever
    // activation starts finds them in place.
    kit.weaponHolder->setActive(true);
}

void registerPlayerRigValues() {
    registerKitValues();
    PlayerWeapons::registerValues();
    WeaponBehavior::registerValues();
}

} // namespace rl
