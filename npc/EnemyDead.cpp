/*
 * Creates the on-death event unless OnDead already holds one, whose listeners are kept.
 */
#include "npc/EnemyDead.h"

namespace rl {

void EnemyDead::onCreate() {
    if (!OnDead) OnDead = std::make_shared<Event<>>();
}

} // namespace rl
