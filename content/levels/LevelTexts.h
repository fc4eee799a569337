#pragma once
// A level's objective line and description join the string tables under keys of their own
// ("level3.objective", "level3.description"), so the screens that show them hold keys and
// follow a language switch like every other text. A language the level file leaves out shows
// the English text, logged once, as a missing key does.
#include <string>

#include "content/levels/LevelData.h"

namespace rl {

class World;

struct LevelTextKeys {
    std::string objective;
    std::string description;
};

// Adds the texts of level `number` (counted from 1) to the world's tables; returns their keys.
LevelTextKeys addLevelTexts(World& world, int number, const LevelText& objective,
                            const LevelText& description);

} // namespace rl
