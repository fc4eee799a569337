#pragma once
// The spoken instructions of the training ground and of the first level of each chapter, from
// content/instructions/instructions.json: lists of language keys, spoken and shown as subtitles.
#include <string>
#include <vector>

namespace rl {
class World;
class InstructionController;
class SceneObjectsContainer;

// The keys of the training ground ("Training") or of a level by its number ("1", "9", ...);
// empty when there is no such list or no file (a file that does not parse is reported).
std::vector<std::string> instructionKeys(const std::string& list);
// A subtitle line over the mission view, a voice source and the controller that speaks `keys`.
InstructionController* addInstructions(World& world, std::vector<std::string> keys);
// The running level's instructions, when its number has a list.
void addLevelInstructions(World& world);
} // namespace rl
