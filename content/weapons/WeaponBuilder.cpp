/*
 * Turns each catalog entry into a weapon object under the holder, in catalog order, so an index
 * into the catalog is also an index into weaponOrder. For each weapon the look comes first, with
 * its model, lights, smoke and drop copy, and the entry's fields and sounds come last, so the file
 * can override what the look set. The impact effects are shared and made once for the player. The
 * object pool is filled separately, with one template for each slot used here.
 */
#include "content/weapons/WeaponBuilder.h"

#include <map>

#include "content/sounds/Sounds.h"
#include "content/weapons/FinalShotBullet.h"
#include "content/weapons/WeaponCatalog.h"
#include "content/weapons/WeaponLooks.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "fps/GameLayers.h"
#include "fps/ImpactEffects.h"
#include "fps/ObjectPool.h"
#include "fps/PlayerVitals.h"
#include "state/SceneObjectsContainer.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"
#include "weapons/WeaponFields.h"
#include "weapons/WeaponObjects.h"

namespace rl {
namespace {

// Where the model sits in front of the eye: right, down and ahead.
const Vec3 ViewModelOffset{0.14f, -0.16f, 0.3f};
const Colour FlashColour{1.0f, 0.85f, 0.45f, 1.0f};
const Colour SmokeGrey{0.75f, 0.75f, 0.72f, 0.35f};
constexpr float DroppedMass = 2.0f;
constexpr float DroppedLifetime = 30.0f;
// A shot lights the muzzle light at intensity 8 for a moment: the dim colour keeps that flash
// about as bright as the sun a few steps around the player.
const Colour MuzzleLightColour{0.22f, 0.16f, 0.08f, 1.0f};
constexpr float MuzzleLightRange = 6.0f;
const Colour FlashlightColour{1.0f, 0.96f, 0.86f, 1.0f};

using ClipField = WeaponBehavior::Clip WeaponBehavior::*;
// Maps a sound's name in the file to the weapon member it fills. The names must match SoundFields
// in WeaponCatalog.cpp: a name accepted there but absent here makes the lookup in applyEntry
// throw.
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

// A null mesh gives an empty object that only marks a position, as the shell ejection point does.
GameObject* addModelPart(World& world, GameObject& parent, const char* name, MeshPtr mesh,
                         const Vec3& at) {
    GameObject* part = world.createObject(name, &parent.transform());
    part->transform().setLocalPosition(at);
    if (!mesh) return part;
    auto* renderer = part->addComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    return part;
}

// A point or spot light shining along its parent's forward, switched off: the weapon turns it on.
Light* addLight(World& world, GameObject& parent, const char* name, LightType type, Colour colour,
                float intensity, float range) {
    GameObject* object = world.createObject(name, &parent.transform());
    auto* light = object->addComponent<Light>();
    light->type = type;
    light->colour = colour;
    light->intensity = intensity;
    light->range = range;
    light->setEnabled(false);
    return light;
}

// Smoke puffs are emitted where the weapon says, in world space, so the emitter can sit anywhere.
ParticleSystem* addSmoke(World& world, GameObject& weapon, const char* name, float speed,
                         float lifetime, int perEmit) {
    GameObject* object = world.createObject(name, &weapon.transform());
    object->transform().setRotation(math::lookRotation(math::Up));
    auto* smoke = object->addComponent<ParticleSystem>();
    // The weapon asks for each puff, so the emitter must not start by itself when the weapon is
    // switched on.
    smoke->playOnEnable = false;
    // Puffs already in the air stay where they were emitted instead of swinging along with the
    // weapon.
    smoke->simulationSpace = SimulationSpace::World;
    smoke->startColour = SmokeGrey;
    smoke->startSpeed = speed;
    smoke->startSize = 0.05f;
    smoke->startLifetime = lifetime;
    smoke->spreadAngle = 30.0f;
    smoke->emissionRate = static_cast<float>(perEmit); // what one emission throws
    return smoke;
}

// Name and model are captured by value because the prefab is kept on the weapon and runs long
// after this call. The model must not be null, as its bounds are read at the spawn; addLook makes
// sure of that before calling.
Prefab droppedCopy(const std::string& name, MeshPtr model) {
    return [name, model](World& world, const Spawn& spawn) {
        GameObject* copy = beginPrefab(world, spawn, name + " (dropped)");
        copy->addComponent<MeshRenderer>()->mesh = model;
        auto* box = copy->addComponent<BoxCollider>();
        // The box takes the model's size, but at least 0.05 on each axis, so a very flat model
        // still gets a solid collider: a thickness of 0.02 becomes 0.05.
        box->setSize(glm::max(model->boundsMax() - model->boundsMin(), Vec3(0.05f)));
        // The model need not be centred on its origin, so the box is moved to the middle of its
        // bounds. A model from z -0.1 to 0.5 gets a box 0.6 long centred at 0.2.
        box->setCenter((model->boundsMax() + model->boundsMin()) * 0.5f);
        copy->addComponent<Rigidbody>()->setMass(DroppedMass);
        // Every dropped copy schedules its own removal at the spawn, so dropped weapons do not
        // pile up.
        world.destroy(copy, DroppedLifetime);
        return finishPrefab(copy);
    };
}

// A field that cannot be set is logged and the rest still apply. An unknown sound field is
// stricter: at() throws, which catalogs read by WeaponCatalog.cpp avoid because they refuse such
// names.
void applyEntry(const WeaponEntry& entry, WeaponBehavior& weapon) {
    for (const auto& [field, value] : entry.fields)
        if (!weaponBehaviorFields().set(weapon, field, value))
            Log::error("Weapon " + entry.name + ": cannot set " + field);
    for (const auto& [field, sound] : entry.sounds)
        weapon.*clipFields().at(field) = weaponSound(sound);
}

void addFlash(World& world, const WeaponLook& look, GameObject& model, WeaponBehavior& weapon) {
    GameObject* flash =
        addModelPart(world, model, "MuzzleFlash",
                     boxLook("MuzzleFlash", {0.05f, 0.05f, 0.08f}, {1, 1, 1, 1}), look.muzzle);
    // The mesh is plain white, so the tint comes from the material. Unlit keeps the flash bright
    // in the dark.
    auto* renderer = flash->getComponent<MeshRenderer>();
    renderer->material.colour = FlashColour;
    renderer->material.unlit = true;
    renderer->castShadows = false;
    weapon.muzzleFlash = flash;
    weapon.ignoreMeshShading = renderer; // the flash is never shaded
    // The light hangs under the flash object and so sits at the muzzle without an offset of its
    // own. The weapon is given the light's object, not the component.
    weapon.muzzleLightObj = &addLight(world, *flash, "MuzzleLight", LightType::Point,
                                      MuzzleLightColour, 1.0f, MuzzleLightRange)
                                 ->gameObject();
}

// Off until the flashlight key: a beam from the eye along the weapon, and a faint glow around
// the muzzle for what is right in front of it.
void addFlashlight(World& world, const WeaponLook& look, GameObject& model,
                   WeaponBehavior& weapon) {
    // The beam hangs on the weapon object, not on the model, so ViewModelOffset does not shift it
    // away from the eye. The glow below hangs on the model and needs the muzzle position.
    Light* beam = addLight(world, weapon.gameObject(), "FlashlightBeam", LightType::Spot,
                           FlashlightColour, 1.2f, 35.0f);
    beam->spotAngle = 38.0f;
    Light* glow =
        addLight(world, model, "FlashlightGlow", LightType::Point, FlashlightColour, 0.5f, 2.5f);
    glow->transform().setLocalPosition(look.muzzle);
    weapon.useLight = true;
    weapon.lightBaseObj = &weapon.transform();
    weapon.spot = beam;
    weapon.point = glow;
}

// Smoke and tracers start at the muzzle as the camera sees it: right, up and ahead of the eye.
void addSmokeAndTracers(World& world, const WeaponLook& look, WeaponBehavior& weapon) {
    // The muzzle is given relative to the model, so the model's own offset is added to measure it
    // from the eye. With a muzzle at (0, 0.05, 0.4) the sum is (0.14, -0.11, 0.7): the first two
    // go into the offsets and 0.7 becomes smokeForward.
    const Vec3 muzzle = ViewModelOffset + look.muzzle;
    weapon.muzzleSmokeOffset = weapon.barrelSmokeOffset = weapon.tracerOffset =
        Vec3(muzzle.x, muzzle.y, 0.0f);
    weapon.smokeForward = muzzle.z;
    weapon.tracerDist = 2.0f;
    weapon.tracerSwimDist = 1.0f;
    weapon.tracerDistTp = 3.0f;
    weapon.muzzleSmokeParticles =
        addSmoke(world, weapon.gameObject(), "MuzzleSmoke", 0.6f, 0.8f, 4);
    weapon.barrelSmokeParticles =
        addSmoke(world, weapon.gameObject(), "BarrelSmoke", 0.25f, 1.4f, 1);
    weapon.barrelSmokeShots = 3;
}

void addShellEjection(World& world, const WeaponLook& look, GameObject& model,
                      WeaponBehavior& weapon) {
    weapon.shellEjectPosition = addModelPart(world, model, "ShellEject", nullptr, look.shellEject);
}

void addLook(World& world, const WeaponEntry& entry, const WeaponLook& look,
             WeaponBehavior& weapon) {
    GameObject* model = weapon.weaponMesh.get();
    // Set before the early return, so a weapon whose look has no model, such as empty hands, still
    // gets its mask.
    weapon.bulletMask = GameMask::NotThePlayer; // shots pass through the player's own capsule
    if (!model || !look.model) return;
    // A muzzle left at zero means the look has none, so the weapon gets no flash, flashlight,
    // smoke or tracer settings. A real muzzle must therefore never be placed exactly at the
    // model's origin.
    if (look.muzzle != Vec3(0.0f)) {
        addFlash(world, look, *model, weapon);
        addFlashlight(world, look, *model, weapon);
        addSmokeAndTracers(world, look, weapon);
    }
    if (look.ejectsShells) addShellEjection(world, look, *model, weapon);
    if (look.scoped) weapon.sniperModel = model;
    weapon.weaponDropObj = droppedCopy(entry.name, look.model);
}

ImpactEffects::SurfaceLook surface(Colour colour, int particles, float speed, float gravity,
                                   sounds::Clip sound) {
    ImpactEffects::SurfaceLook look;
    look.colour = colour;
    look.particles = particles;
    look.speed = speed;
    look.gravity = gravity;
    look.sound = std::move(sound);
    return look;
}

void fillImpactEffects(ImpactEffects& effects) {
    using sounds::Material;
    // The enum value is the index into the surfaces array. A surface given no entry here keeps the
    // defaults of SurfaceLook.
    auto at = [&](ImpactSurface s) -> ImpactEffects::SurfaceLook& {
        return effects.surfaces[static_cast<size_t>(s)];
    };
    at(ImpactSurface::Flesh) =
        surface({0.55f, 0.04f, 0.03f, 1.0f}, 14, 2.5f, 1.0f, sounds::impact(Material::Flesh));
    at(ImpactSurface::Dirt) =
        surface({0.45f, 0.4f, 0.33f, 0.9f}, 10, 2.0f, 0.6f, sounds::impact(Material::Dirt));
    at(ImpactSurface::Metal) =
        surface({1.0f, 0.8f, 0.35f, 1.0f}, 12, 5.0f, 1.0f, sounds::impact(Material::Metal));
    at(ImpactSurface::Wood) =
        surface({0.5f, 0.35f, 0.2f, 1.0f}, 10, 3.0f, 1.0f, sounds::impact(Material::Wood));
    // Water has its own splash colour and particle count but shares the dirt sound.
    at(ImpactSurface::Water) =
        surface({0.7f, 0.8f, 0.9f, 0.8f}, 16, 3.5f, 1.2f, sounds::impact(Material::Dirt));
    effects.markMesh = boxLook("BulletMark", {0.05f, 0.05f, 0.004f}, {1, 1, 1, 1});
    effects.tracerMask = GameMask::NotThePlayer;
}

// One set for the player, found above the holder; the weapons take it from the vitals.
void giveImpactEffects(World& world, PlayerWeapons& weapons) {
    PlayerVitals* vitals = weapons.gameObject().getComponentInParent<PlayerVitals>();
    if (!vitals) {
        Log::error("buildWeapons: the weapon holder has no player above it");
        return;
    }
    // Effects that are already there are kept, so building weapons again for the same player adds
    // no second set.
    if (vitals->impactEffects) return;
    auto* effects = world.createObject("ImpactEffects")->addComponent<ImpactEffects>();
    fillImpactEffects(*effects);
    vitals->impactEffects = effects;
    // The container is optional; without one the effects are reached through the vitals alone.
    if (SceneObjectsContainer* container = SceneObjectsContainer::Instance())
        container->weaponEffects = effects;
}

} // namespace

// Expects weaponOrder to be empty, because the backup index and the grenade lookup below both use
// catalog positions in it.
void buildWeapons(World& world, PlayerWeapons& weapons, const WeaponCatalog& catalog) {
    giveImpactEffects(world, weapons);
    GameObject& holder = weapons.gameObject();
    for (const WeaponEntry& entry : catalog.weapons) {
        // An entry without a known look still becomes a weapon with its fields and sounds, just
        // without a model or anything built on one.
        const WeaponLook* look = weaponLook(entry.viewModel);
        WeaponBehavior* weapon = addWeaponObject(world, holder, entry.name,
                                                 look ? look->model : nullptr, ViewModelOffset);
        if (look) addLook(world, entry, *look, *weapon);
        // Must come after addLook: a barrelSmokeShots in the file, for example, replaces the 3 set
        // there.
        applyEntry(entry, *weapon);
        // Every entry is added, even one without a look. Skipping one would shift all later
        // indexes away from the catalog.
        weapons.weaponOrder.push_back(&weapon->gameObject());
    }
    weapons.backupWeapon = catalog.backupWeapon;
    // Grenades are not built again: the list points to the same objects as weaponOrder. A name
    // that is not in the catalog is passed over.
    for (const std::string& name : catalog.grenadeOrder)
        if (const int index = catalog.indexOf(name); index >= 0)
            weapons.grenadeOrder.push_back(weapons.weaponOrder[static_cast<size_t>(index)]);
}

void fillWeaponPool(ObjectPool& pool) {
    // FinalShotBullet has to stay the highest slot, since its number sets the size: slot 20 gives
    // 21 entries. A higher slot assigned below would write past the end. Slots without an
    // assignment hold empty templates.
    pool.templates.resize(WeaponPool::FinalShotBullet + 1);
    pool.templates[WeaponPool::Arrow] = arrowTemplate();
    // The grenade gets the slot number of the explosion, not its template, so the two assignments
    // may stand in any order.
    pool.templates[WeaponPool::Grenade] = grenadeTemplate(WeaponPool::Explosion);
    pool.templates[WeaponPool::PistolCase] = shellTemplate(ShellKind::Pistol);
    pool.templates[WeaponPool::RifleCase] = shellTemplate(ShellKind::Rifle);
    pool.templates[WeaponPool::ShotgunShell] = shellTemplate(ShellKind::Shotgun);
    pool.templates[WeaponPool::Explosion] = explosionTemplate();
    pool.templates[WeaponPool::FinalShotBullet] = finalShotBullet::bulletTemplate();
}

} // namespace rl
