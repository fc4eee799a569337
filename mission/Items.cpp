#include "mission/Items.h"

#include "engine/core/World.h"
#include "mission/GameController.h"
#include "mission/Tags.h"
#include "mission/UiHelpers.h"
#include "state/SceneObjectsContainer.h"

namespace rl {

void Items::onCreate() {
    expose("PickUp", [this] {
        if (!itemPickedUp) PickUp(); // the player may have been quicker
    });
}

bool Items::collectsItself() const {
    return itemType == ItemType::Health || itemType == ItemType::MoneyPack;
}

void Items::start() {
    if (!collectsItself()) return;
    destroyTriggers();
    invoke("PickUp", SelfCollectSeconds);
}

void Items::destroyTriggers() {
    for (Collider* collider : gameObject().getComponents<Collider>())
        if (collider->isTrigger()) world().destroy(collider);
}

void Items::onTriggerEnter(Collider& other) {
    // Self-collecting items lose their triggers at start; the physics step of their first
    // frame comes before it, and must not collect them either.
    if (collectsItself()) return;
    if (isPlayer(other) && !itemPickedUp) PickUp();
}

void Items::PickUp() {
    int amount = 0;
    switch (itemType) {
    case ItemType::Health:
        itemPickedUp = true;
        break;
    case ItemType::MoneyBriefcase:
        itemPickedUp = true;
        amount = BriefcaseCoins;
        break;
    case ItemType::MoneyPack:
        itemPickedUp = true;
        amount = MoneyPackCoins;
        break;
    case ItemType::ShowRewardedVideo: // offered again each time the player walks in
        if (SceneObjectsContainer* container = SceneObjectsContainer::Instance())
            container->lastMoneyBriefCaseCollided = &gameObject();
        break;
    }
    GameController* game = GameController::Instance();
    if (!game) return reportMissing("GameController");
    game->ItemPickUp(*this, gameObject(), amount);
}

} // namespace rl
