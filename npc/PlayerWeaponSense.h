#pragma once
// What soldiers and animals read of the player's weapons: the inventory under the camera
// rig's weapon holder and the current weapon's last shot.
#include <optional>

#include "engine/core/Ref.h"

namespace rl {

class NpcBehaviour;
class PlayerWeapons;
class WeaponBehavior;

struct HeardShot {
    float shootStartTime; // game time of the weapon's last shot
    bool silent;          // a suppressed weapon or a quick melee
};

// The inventory below the weapon holder of the camera rig that carries the brain's player.
Ref<PlayerWeapons> findPlayerWeapons(const NpcBehaviour& brain);
Ref<WeaponBehavior> currentPlayerWeapon(const NpcBehaviour& brain);
std::optional<HeardShot> lastPlayerShot(const NpcBehaviour& brain);
bool currentWeaponIsMelee(const NpcBehaviour& brain);

} // namespace rl
