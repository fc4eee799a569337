#pragma once
// How long the bot needs for a level, reckoned from its data and its nav mesh: the walk from
// the start to the targets it must bring down (nearest first), a few seconds at each, the walk
// to the next part, the waits for waves and spawns, and the bomb's arming and countdown.
#include "content/levels/LevelData.h"

namespace rl {

class NavMesh;

struct TimeNeeded {
    float walking = 0.0f;  // seconds on foot (and carried to the next point)
    float shooting = 0.0f; // seconds spent on the targets
    float waiting = 0.0f;  // for waves, spawns, drops and the bomb
    float total() const { return walking + shooting + waiting; }
};

TimeNeeded timeTheBotNeeds(const LevelData& level, const NavMesh& mesh);

inline constexpr float BotWalkSpeed = 4.0f;     // the walker's speed, metres per second
inline constexpr float SecondsPerTarget = 6.0f; // to turn on a target, aim and bring it down
inline constexpr float StartSeconds = 6.0f;     // reading the briefing, characters released
inline constexpr float BombSeconds = 3.0f + 15.0f + 3.0f; // typing, countdown, the run away

} // namespace rl
