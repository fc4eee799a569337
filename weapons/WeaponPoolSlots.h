#pragma once
// The object pool's slots the weapons use: the weapon file's projectilePoolIndex and
// shellRBPoolIndex name them, the content fills them with templates, and the aim probe picks
// the final shot's slow-motion bullet. 0 is a weapon's own shot.
namespace rl::WeaponPool {

inline constexpr int Arrow = 1;
inline constexpr int Grenade = 2;
inline constexpr int PistolCase = 3;
inline constexpr int RifleCase = 4;
inline constexpr int ShotgunShell = 5;
inline constexpr int Explosion = 6;
inline constexpr int FinalShotBullet = 20;

} // namespace rl::WeaponPool
