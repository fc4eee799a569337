/*
 * Asks the level first and changes one answer only: with 1 of 2 bombs blown and a GamePlay
 * running, LevelCompleted becomes NoAction. Without a world the level's verdict stands.
 */
#include "mission/GamePlayKillPrediction.h"

#include "engine/core/World.h"
#include "mission/GamePlay.h"
#include "state/GlobalConstant.h"

namespace rl {

ActionType GamePlayKillPrediction::predictKill(int bodyPart) const {
    const ActionType verdict = level_.predictKill(bodyPart);
    World* world = World::currentOrNull();
    const bool bombsLeft = GlobalConstant::totalc4exploded < GlobalConstant::targetc4exploded;
    if (verdict == ActionType::LevelCompleted && bombsLeft && world && GamePlay::running(*world))
        return ActionType::NoAction;
    return verdict;
}

} // namespace rl
