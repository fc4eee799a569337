#include "mission/TrainingValues.h"

#include "engine/core/World.h"
#include "mission/GamePlay.h"
#include "mission/GamePlayKillPrediction.h"
#include "mission/GamePlayProgress.h"
#include "mission/InstructionController.h"
#include "mission/TypeWriter.h"
#include "mission/WarnigController.h"

namespace rl {

void installTrainingServices(World& world) {
    world.services.install<MissionProgress, GamePlayProgress>();
    world.services.install<KillPrediction, GamePlayKillPrediction>();
}

void registerTrainingValues() {
    GamePlay::registerValues();
    TypeWriter::registerValues();
    InstructionController::registerValues();
    WarnigController::registerValues();
}

} // namespace rl
