#pragma once
// The calls a death makes into the mission: the win test, the end sequences and the kill
// reward. The mission library sits above the characters (its level lists them), so these go
// through the operations the mission's controllers expose by name.
#include "engine/core/Math.h"
#include "state/SharedTypes.h"

namespace rl {

class World;

namespace MissionLink {

// LevelController.LevelWinCondition(); NoAction (and a logged error) without a level.
ActionType levelWinCondition(World& world);
void startSuccessSequence(World& world);
void startFailureSequence(World& world);
// GameController.RewardOnKill with the killed character's position; logged when missing.
void rewardOnKill(World& world, const Vec3& position);

} // namespace MissionLink
} // namespace rl
