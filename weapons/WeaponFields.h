#pragma once
// The fields of the weapon classes by name: the weapon data file writes weapons through them
// and scenarios read "WeaponBehavior.<field>" (the weapon in the hands) and
// "PlayerWeapons.<field>".
#include "weapons/FieldMap.h"

namespace rl {

class WeaponBehavior;
class PlayerWeapons;

const FieldMap<WeaponBehavior>& weaponBehaviorFields();
const FieldMap<PlayerWeapons>& playerWeaponsFields();

} // namespace rl
