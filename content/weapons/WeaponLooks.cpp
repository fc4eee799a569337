#include "content/weapons/WeaponLooks.h"

#include <functional>
#include <map>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"
#include "content/meshes/ViewModels.h"
#include "content/sounds/Sounds.h"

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
        looks[look.name] = {viewModelMesh(look.kind), look.flash ? info.muzzle : Vec3(0.0f),
                            look.scoped};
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

} // namespace rl
