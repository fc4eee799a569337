#pragma once
// A weapon lying in the level. While the player stands at it, the pick-up button shows and it
// is the pickup the button takes (GameController.PickUpWeapon()).
#include "engine/core/Component.h"

namespace rl {

class WeaponPickUp : public Component {
public:
    int weaponNumber = 1; // index into PlayerWeapons.weaponOrder

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace rl
