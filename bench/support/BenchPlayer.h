#pragma once
// The player the character benchmarks' soldiers fight: the first-person kit on the player's
// body, with too many hit points to die.
#include "engine/core/World.h"
#include "fps/PlayerBody.h"
#include "fps/PlayerKit.h"
#include "fps/PlayerVitals.h"

namespace rl::bench {

inline PlayerKit buildUnkillablePlayer(World& world, const Vec3& at) {
    const PlayerBody body = buildPlayerBody(world, at);
    PlayerKit kit = buildPlayerKit(world, *body.player, *body.eye);
    kit.vitals->hitPoints = kit.vitals->maximumHitPoints = 1e9f;
    return kit;
}

} // namespace rl::bench
