/*
 * Polls the briefing flag on every update and, once it clears, activates the held objects,
 * announces the wave if asked, and destroys itself.
 */
#include "content/levels/ReleaseOnPlay.h"

#include "engine/core/World.h"
#include "mission/GameController.h"
#include "state/GlobalConstant.h"

namespace rl {

void ReleaseOnPlay::update() {
    if (GlobalConstant::isObjectivePannel) return;
    for (const Ref<GameObject>& object : held)
        if (object) object->setActive(true);
    if (warnOfWave)
        if (GameController* game = GameController::Instance())
            game->EnableZombiesComingWaveOnStart();
    world().destroy(this);
}

} // namespace rl
