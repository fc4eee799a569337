/*
 * Finds the player's weapon inventory from a character's reference to the player, and from it the
 * weapon in hand. The shot and melee queries both go through that one lookup, so a missing player,
 * inventory or weapon ends as "no shot" or "not melee".
 */
#include "npc/PlayerWeaponSense.h"

#include "engine/core/World.h"
#include "fps/CameraRig.h"
#include "npc/NpcBehaviour.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"

namespace rl {

Ref<PlayerWeapons> findPlayerWeapons(const NpcBehaviour& brain) {
    GameObject* player = brain.playerObj.get();
    CameraRig* rig = player ? player->getComponentInChildren<CameraRig>(true) : nullptr;
    if (rig && rig->weaponObj)
        if (auto* weapons = rig->weaponObj->getComponentInChildren<PlayerWeapons>(true))
            return weapons;
    // Reached when the rig, its holder or an inventory below it is missing; the player's whole
    // hierarchy is searched instead.
    return player ? player->getComponentInChildren<PlayerWeapons>(true) : nullptr;
}

Ref<WeaponBehavior> currentPlayerWeapon(const NpcBehaviour& brain) {
    PlayerWeapons* weapons = brain.PlayerWeaponsComponent.get();
    // The reference held by the character is preferred; the search runs only when that is empty,
    // and its result is not stored.
    if (!weapons) weapons = findPlayerWeapons(brain).get();
    return weapons ? weapons->CurrentWeaponBehaviorComponent : nullptr;
}

std::optional<HeardShot> lastPlayerShot(const NpcBehaviour& brain) {
    const WeaponBehavior* weapon = currentPlayerWeapon(brain).get();
    if (!weapon) return std::nullopt;
    return HeardShot{weapon->shootStartTime, weapon->silentShots};
}

bool currentWeaponIsMelee(const NpcBehaviour& brain) {
    const WeaponBehavior* weapon = currentPlayerWeapon(brain).get();
    return weapon && (weapon->meleeSwingDelay > 0.0f || weapon->meleeActive);
}

} // namespace rl
