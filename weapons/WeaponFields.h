#pragma once
// The fields of the weapon classes by name: the weapon data file writes weapons through them
// and scenarios read "WeaponBehavior.<field>" (the weapon in the hands) and
// "PlayerWeapons.<field>".
#include "engine/core/ValueRegistry.h"

namespace rl {

class WeaponBehavior;
class PlayerWeapons;

const FieldTable<WeaponBehavior>& weaponBehaviorFields();
const FieldTable<PlayerWeapons>& playerWeaponsFields();

} // namespace rl
