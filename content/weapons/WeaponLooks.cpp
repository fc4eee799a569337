#include "content/weapons/WeaponLooks.h"

#include <functional>
#include <map>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"
#include "content/meshes/ViewModels.h"
#include "content/sounds/Sounds.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "fps/GameLayers.h"
#include "fps/GrenadeFuse.h"
#include "fps/ShellEjector.h"
#include "weapons/LaunchedProjectile.h"

namespace rl {
namespace {

struct LookName {
    const char* name;
    ViewModelKind kind;
    bool scoped;
    bool flash; // fires with a muzzle flash
};

// Store rifles without a model of their own share the nearest one.
constexpr LookName Looks[] = {
    {"pistol", ViewModelKind::Pistol, false, true},
    {"huntingRifle", ViewModelKind::HuntingRifle, true, true},
    {"shotgun", ViewModelKind::Shotgun, false, true},
    {"bow", ViewModelKind::Bow, false, false},
    {"assaultRifle", ViewModelKind::AssaultRifle, false, true},
    {"battleRifle", ViewModelKind::AssaultRifle, false, true},
    {"marksmanRifle", ViewModelKind::SniperRifle, true, true},
    {"sniperRifle", ViewModelKind::SniperRifle, true, true},
    {"grenade", ViewModelKind::Grenade, false, false},
    {"knife", ViewModelKind::Knife, false, false},
};

std::map<std::string, WeaponLook> makeLooks() {
    std::map<std::string, WeaponLook> looks{{"none", {}}};
    for (const LookName& look : Looks) {
        const ViewModelInfo& info = viewModelInfo(look.kind);
        looks[look.name] = {viewModelMesh(look.kind),
                            viewModelWeaponMesh(look.kind),
                            look.flash ? info.muzzle : Vec3(0.0f),
                            look.scoped,
                            info.shellEject,
                            info.ejectsShells && look.flash};
    }
    return looks;
}

const std::map<std::string, WeaponLook>& looks() {
    static const std::map<std::string, WeaponLook> all = makeLooks();
    return all;
}

const std::map<std::string, std::function<sounds::Clip()>>& soundTable() {
    static const std::map<std::string, std::function<sounds::Clip()>> table{
        {"pistolShot", sounds::pistolShot},   {"rifleShot", sounds::rifleShot},
        {"sniperShot", sounds::sniperShot},   {"shotgunShot", sounds::shotgunShot},
        {"smgShot", sounds::smgShot},         {"silencedShot", sounds::silencedShot},
        {"bowTwang", sounds::bowTwang},       {"explosion", sounds::explosion},
        {"magazineOut", sounds::magazineOut}, {"magazineIn", sounds::magazineIn},
        {"boltAction", sounds::boltAction},   {"shellInsert", sounds::shellInsert},
        {"pumpAction", sounds::pumpAction},   {"emptyClick", sounds::emptyClick},
    };
    return table;
}

template <class Map> std::vector<std::string> keysOf(const Map& map) {
    std::vector<std::string> names;
    for (const auto& [name, value] : map)
        names.push_back(name);
    return names;
}

} // namespace

const WeaponLook* weaponLook(const std::string& name) {
    auto it = looks().find(name);
    return it == looks().end() ? nullptr : &it->second;
}

std::vector<std::string> weaponLookNames() {
    return keysOf(looks());
}

std::shared_ptr<AudioClip> weaponSound(const std::string& name) {
    auto it = soundTable().find(name);
    return it == soundTable().end() ? nullptr : it->second();
}

std::vector<std::string> weaponSoundNames() {
    return keysOf(soundTable());
}

MeshPtr boxLook(const std::string& name, const Vec3& size, const Vec4& colour) {
    return cachedMesh(name, [&] {
        MeshBuilder builder(name);
        builder.box(size, colour);
        return std::move(builder).build();
    });
}

// ---- what the object pool makes ----

namespace {

GameObject* beginBody(World& world, const Spawn& spawn, const char* name, const Vec3& size,
                      const Vec4& colour, float mass) {
    GameObject* object = beginPrefab(world, spawn, name);
    object->addComponent<MeshRenderer>()->mesh = boxLook(name, size, colour);
    object->addComponent<BoxCollider>()->setSize(size);
    object->addComponent<Rigidbody>()->setMass(mass);
    return object;
}

struct ShellLook {
    const char* name;
    Vec3 size;
    Vec4 colour;
};

ShellLook shellLook(ShellKind kind) {
    switch (kind) {
    case ShellKind::Pistol:
        return {"PistolCase", {0.009f, 0.009f, 0.02f}, {0.78f, 0.62f, 0.25f, 1.0f}};
    case ShellKind::Rifle:
        return {"RifleCase", {0.011f, 0.011f, 0.05f}, {0.8f, 0.64f, 0.28f, 1.0f}};
    case ShellKind::Shotgun:
        break;
    }
    return {"ShotgunShell", {0.02f, 0.02f, 0.065f}, {0.7f, 0.12f, 0.1f, 1.0f}};
}

} // namespace

Prefab arrowTemplate() {
    return [](World& world, const Spawn& spawn) {
        GameObject* arrow = beginBody(world, spawn, "Arrow", {0.01f, 0.01f, 0.7f},
                                      {0.35f, 0.3f, 0.2f, 1.0f}, 0.05f);
        auto* flight = arrow->addComponent<LaunchedProjectile>();
        flight->hitMask = GameMask::NotThePlayer;
        flight->stickSeconds = 6.0f;
        return finishPrefab(arrow);
    };
}

Prefab grenadeTemplate(int explosionPoolIndex) {
    return [explosionPoolIndex](World& world, const Spawn& spawn) {
        GameObject* grenade = beginBody(world, spawn, "FragGrenade", {0.06f, 0.08f, 0.06f},
                                        {0.3f, 0.34f, 0.2f, 1.0f}, 0.4f);
        auto* fuse = grenade->addComponent<GrenadeFuse>();
        fuse->blast.radius = 8.0f;
        fuse->blast.damage = 200.0f;
        fuse->blast.push = 6.0f;
        fuse->blast.effectPoolIndex = explosionPoolIndex;
        fuse->blast.sound = sounds::explosion();
        return finishPrefab(grenade);
    };
}

Prefab shellTemplate(ShellKind kind) {
    return [kind](World& world, const Spawn& spawn) {
        const ShellLook look = shellLook(kind);
        GameObject* shell = beginBody(world, spawn, look.name, look.size, look.colour, 0.1f);
        shell->getComponent<MeshRenderer>()->castShadows = false;
        shell->addComponent<ShellEjector>()->landSound = sounds::impact(sounds::Material::Metal);
        return finishPrefab(shell);
    };
}

Prefab explosionTemplate() {
    return [](World& world, const Spawn& spawn) {
        GameObject* blast = beginPrefab(world, spawn, "Explosion");
        blast->transform().setRotation(math::lookRotation(math::Up));
        auto* fire = blast->addComponent<ParticleSystem>();
        fire->burstCount = 60;
        fire->startSpeed = 9.0f;
        fire->startSize = 0.5f;
        fire->startLifetime = 0.7f;
        fire->spreadAngle = 80.0f;
        fire->gravityModifier = 0.3f;
        fire->startColour = {1.0f, 0.55f, 0.15f, 1.0f};
        // Not pooled for long: each explosion is its own object, gone once it has burnt out.
        world.destroy(blast, 2.0f);
        return finishPrefab(blast);
    };
}

} // namespace rl
