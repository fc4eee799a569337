#pragma once
// What the weapons look and sound like: the first-person view models by the names the
// weapon file uses, and the game's sounds by name.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/render/Mesh.h"

namespace rl {

struct AudioClip;

struct WeaponLook {
    MeshPtr model;         // null for the empty hands
    MeshPtr weaponOnly;    // the model without the hands that hold it
    Vec3 muzzle{0.0f};     // where the flash shows, in the model's space; none when zero
    bool scoped = false;   // the model hides while the scope overlay shows
    Vec3 shellEject{0.0f}; // where spent cases leave, in the model's space
    bool ejectsShells = false;
};

// Names: "none", "pistol", "huntingRifle", "shotgun", "bow", "assaultRifle", "battleRifle",
// "marksmanRifle", "sniperRifle", "grenade", "knife".
const WeaponLook* weaponLook(const std::string& name);
std::vector<std::string> weaponLookNames();

// The game's sound of that name ("pistolShot", "magazineIn", ...), or null.
std::shared_ptr<AudioClip> weaponSound(const std::string& name);
std::vector<std::string> weaponSoundNames();

// A one-colour box centred on its origin, for projectiles, flashes and thrown copies.
MeshPtr boxLook(const std::string& name, const Vec3& size, const Vec4& colour);

// What the object pool makes for the weapons. The shell kinds differ in size and colour.
enum class ShellKind { Pistol, Rifle, Shotgun };
Prefab arrowTemplate();
Prefab grenadeTemplate(int explosionPoolIndex);
Prefab shellTemplate(ShellKind kind);
Prefab explosionTemplate();

} // namespace rl
