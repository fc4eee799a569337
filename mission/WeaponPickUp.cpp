/*
 * Entering the trigger records this object as the last pickup and shows the button; leaving hides
 * it again.
 */
#include "mission/WeaponPickUp.h"

#include "mission/Tags.h"
#include "mission/UiHelpers.h"
#include "state/SceneObjectsContainer.h"

namespace rl {

void WeaponPickUp::onTriggerEnter(Collider& other) {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!isPlayer(other) || !container) return;
    container->lastPickUpWeapon = &gameObject();
    show(container->ui.weaponPickUpButton, "weaponPickUpButton");
}

void WeaponPickUp::onTriggerExit(Collider& other) {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    // Where two pickups overlap, leaving the first after entering the second must keep the button
    // up for the second.
    if (!isPlayer(other) || !container || container->lastPickUpWeapon != &gameObject()) return;
    hide(container->ui.weaponPickUpButton, "weaponPickUpButton");
}

} // namespace rl
