#pragma once
// The level files: content/levels/level<N>.json is level N, played as index N - 1.
#include <filesystem>
#include <vector>

#include "content/levels/LevelData.h"

namespace rl {
// One result per level number from 1 to the highest file found; a gap reads as an error.
std::vector<LevelParseResult> readLevelFiles(const std::filesystem::path& folder);
} // namespace rl
