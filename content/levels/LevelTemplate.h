#pragma once
#include "content/levels/LevelData.h"
#include "engine/core/Prefab.h"

namespace rl {
// The level as a template the mission makes an instance of. A level that could not be read
// reports its error and sends the game back to the menu instead.
Prefab levelTemplate(const LevelParseResult& parsed);
} // namespace rl
