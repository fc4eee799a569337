/*
 * Gathers the training classes' value registrations in one call, so a caller needn't include each
 * class's header.
 */
#include "mission/TrainingValues.h"

#include "mission/GamePlay.h"
#include "mission/InstructionController.h"
#include "mission/TypeWriter.h"
#include "mission/WarnigController.h"

namespace rl {

void registerTrainingValues() {
    GamePlay::registerValues();
    TypeWriter::registerValues();
    InstructionController::registerValues();
    WarnigController::registerValues();
}

} // namespace rl
