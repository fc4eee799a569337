/*
 * Passes the question to CheckCondition(), which counts nothing and raises no flag.
 */
#include "mission/LevelKillPrediction.h"

#include "mission/LevelController.h"

namespace rl {

ActionType LevelKillPrediction::predictKill(int bodyPart) const {
    return LevelController::CheckCondition(bodyPart);
}

} // namespace rl
