#pragma once
namespace rl {
class World;
// The training ground's controller takes the characters' end calls where it runs, and its
// bombs count in the weapons' kill prediction.
void installTrainingServices(World& world);
// "GamePlay.<field>", "TypeWriter.story", "InstructionController.playclip",
// "WarnigController.tempCount".
void registerTrainingValues();
} // namespace rl
