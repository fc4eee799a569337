#pragma once
// The level check: every level file is loaded as the game loads it, on its terrain with its
// nav mesh, and what a player could not do is reported: a counted target off the nav mesh or
// out of reach, a spawn point or pickup in the air or under the ground, a bomb point out of
// reach, an objective larger than the targets the level can ever hold, a time limit shorter
// than the bot needs, a weapon the store does not sell.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace rl {

class World;

struct LevelFinding {
    int level = 0; // counted from 1
    std::string what;
};

struct LevelCheckResult {
    int levels = 0; // level files found
    std::vector<LevelFinding> findings;
};

// Levels numbered from 1; `only` checks just that one.
LevelCheckResult checkLevels(World& world, std::optional<int> only = std::nullopt);
// Prints one line per finding, or one "ok" line per level; 0 when nothing was found.
int reportLevelCheck(World& world, std::ostream& out, std::optional<int> only = std::nullopt);

// How far a place may stand above or sink below the surface under it.
inline constexpr float MostAboveGround = 0.6f;
inline constexpr float MostUnderGround = 0.25f;
// How far from the nav mesh a target may stand and still be reached.
inline constexpr float MostOffMesh = 0.8f;

} // namespace rl
