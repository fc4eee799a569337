/*
 * Ignores everything but the player, raises the global pop-up flag and destroys the box if one is
 * set.
 */
#include "mission/CoinsHandlers.h"

#include "engine/core/World.h"
#include "mission/Tags.h"
#include "state/GlobalConstant.h"

namespace rl {

void CoinsHandlers::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    GlobalConstant::coinsBoxTrigger = true;
    if (Chest) world().destroy(Chest.get());
}

} // namespace rl
