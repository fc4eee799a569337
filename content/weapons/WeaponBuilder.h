#pragma once
// Makes the weapons a catalog describes under the inventory's holder, in order: view model,
// muzzle flash, smoke, shell ejection, scope and the copy thrown when the weapon is dropped,
// then the fields and sounds the file gives. Sets the backup weapon and the grenade order,
// gives the player the impact effects its shots leave, and links the weapons to the soldiers
// and the level. The holder must still be inactive.
namespace rl {

class World;
class ObjectPool;
class PlayerWeapons;
struct WeaponCatalog;

void buildWeapons(World& world, PlayerWeapons& weapons, const WeaponCatalog& catalog);

// Object-pool indices the weapon file's projectilePoolIndex and shellRBPoolIndex refer to.
namespace WeaponPool {
inline constexpr int Arrow = 1;
inline constexpr int Grenade = 2;
inline constexpr int PistolCase = 3;
inline constexpr int RifleCase = 4;
inline constexpr int ShotgunShell = 5;
inline constexpr int Explosion = 6;
inline constexpr int FinalShotBullet = 20;
} // namespace WeaponPool

// Fills the object pool with the templates at those indices.
void fillWeaponPool(ObjectPool& pool);

// Points the weapons at the soldiers who answer a shot and at the level's kill prediction.
void linkWeaponsToGame();

} // namespace rl
