#pragma once
// Makes the weapons a catalog describes under the inventory's holder, in order: fields,
// sounds, view model, muzzle flash, scope and the copy thrown when the weapon is dropped.
// Sets the backup weapon and the grenade order. The holder must still be inactive.
namespace rl {

class World;
class PlayerWeapons;
struct WeaponCatalog;

void buildWeapons(World& world, PlayerWeapons& weapons, const WeaponCatalog& catalog);

} // namespace rl
