/*
 * Schedules its own object's destruction at start, so no per-frame countdown is needed.
 */
#include "mission/DestroyScorePoint.h"

#include "engine/core/World.h"

namespace rl {

void DestroyScorePoint::start() {
    world().destroy(&gameObject(), LifeSeconds);
}

} // namespace rl
