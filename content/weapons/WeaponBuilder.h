#pragma once
// Makes the weapons a catalog describes under the inventory's holder, in order: view model,
// muzzle flash, smoke, shell ejection, scope and the copy thrown when the weapon is dropped,
// then the fields and sounds the file gives. Sets the backup weapon and the grenade order and
// gives the player the impact effects its shots leave. The holder must still be inactive.
#include "weapons/WeaponPoolSlots.h"

namespace rl {

class World;
class ObjectPool;
class PlayerWeapons;
struct WeaponCatalog;

void buildWeapons(World& world, PlayerWeapons& weapons, const WeaponCatalog& catalog);

// Fills the object pool with the templates at the weapons' slots (weapons/WeaponPoolSlots.h).
void fillWeaponPool(ObjectPool& pool);

} // namespace rl
