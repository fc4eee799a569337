/*
 * Claims the world's instance slot on enabling, so a later enabled component replaces an earlier
 * one.
 */
#include "npc/PlayerDead.h"

#include "state/WorldInstance.h"

namespace rl {

PlayerDead* PlayerDead::Instance() {
    return WorldInstance<PlayerDead>::get();
}

void PlayerDead::onEnable() {
    WorldInstance<PlayerDead>::take(*this);
}

} // namespace rl
