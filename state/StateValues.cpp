/*
 * Runs the three registrations of shared state in sequence, giving callers one entry point.
 */
#include "state/StateValues.h"

#include "state/GameData.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"

namespace rl {

void registerStateValues() {
    GlobalConstant::registerValues();
    GameStateHandler::registerValues();
    GameData::registerValues();
}

} // namespace rl
