#pragma once
// The characters as the scenario runner sees them: the values "npc.count", "npc.alive",
// "npc.hunting" and "npc.fleeing", and the aim points of its "aimAt" step.
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace rl {

class AI;
class World;

// npc.count: soldiers and animals in the world; npc.alive: those not dead; npc.hunting: living
// ones hunting the player; npc.fleeing: living soldiers running to their flight point.
void registerNpcValues();

// The nearest living character the level counts (a soldier with isThisAnimalToKill) to the
// player; null when none is left.
AI* nextCountedTarget(World& world);

// "nextTarget" with "/head", "/heart" or "/body" (the body when no part is named), or the path
// of an object (its collider's centre when it has one). Empty when nothing matches.
std::optional<Vec3> aimPoint(World& world, std::string_view what);

} // namespace rl
