#pragma once
namespace rl {
class World;
// "GamePlay.<field>", "TypeWriter.story", "InstructionController.playclip",
// "WarnigController.tempCount".
void registerTrainingValues();
} // namespace rl
