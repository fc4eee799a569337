/*
 * Handles the player's arrival at a point once: it shows the controls, stops the walk, swaps two
 * sets of objects and calls for the wave warning. Without a GameController the objects are still
 * switched and the absence is reported at the end.
 */
#include "mission/MovedToPointFinished.h"

#include "mission/GameController.h"
#include "mission/Tags.h"
#include "mission/UiHelpers.h"
#include "state/SceneObjectsContainer.h"

namespace rl {

void MovedToPointFinished::onTriggerEnter(Collider& other) {
    if (!isPlayer(other) || movedToPointFinishedFlag) return;
    // Set before the work below, so another entry finds it set and returns.
    movedToPointFinishedFlag = true;
    if (SceneObjectsContainer* container = SceneObjectsContainer::Instance())
        show(container->ui.playerControlsPanel, "playerControlsPanel");
    GameController* game = GameController::Instance();
    if (game) game->StopMove();
    if (Collider* own = gameObject().getComponent<Collider>()) own->setEnabled(false);
    switchObjects();
    if (game)
        game->EnableZombiesComingWave();
    else
        reportMissing("GameController");
}

// Activation runs first, so an object in both lists ends up inactive.
void MovedToPointFinished::switchObjects() {
    for (const Ref<GameObject>& object : objectsToActivate)
        if (object) object->setActive(true);
    for (const Ref<GameObject>& object : objectsToDeactivate)
        if (object) object->setActive(false);
}

} // namespace rl
