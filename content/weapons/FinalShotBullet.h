#pragma once
// The final shot's slow-motion bullet, pool entry 20: its look, its trails, the action
// camera's two points it carries, and the values that make the shot look right and always end.
#include "engine/core/Prefab.h"

namespace rl::finalShotBullet {

// Units per second of game time. The flight is slowed to 0.05 for its first 0.035 game
// seconds and to 0.3 after, so a shot at 40 units takes about 1.65 real seconds and one
// at 150 units about 4.6.
inline constexpr float Speed = 125.0f;
// At least the damage of the strongest weapon: the aim probe promised the kill by the weapon's
// damage, and a final shot that did not kill would leave the level frozen.
inline constexpr float Damage = 200.0f;
inline constexpr float DrawnExtra = 20.0f;

Prefab bulletTemplate();

} // namespace rl::finalShotBullet
