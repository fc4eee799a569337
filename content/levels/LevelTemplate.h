#pragma once
// The templates a mission is made of: the levels, the pickups they place and kills drop, the
// planted bomb and the death effects; and the scene objects the mission plays its pickups and
// bomb through.
#include "content/levels/LevelData.h"
#include "engine/core/Prefab.h"
#include "mission/Items.h"

namespace rl {

class SceneObjectsContainer;
struct TemplatesContainer;
class World;

// The level as a template the mission makes an instance of. A level that could not be read
// reports its error and sends the game back to the menu instead.
Prefab levelTemplate(const LevelParseResult& parsed);

// A pickup of that type: its mesh, a trigger the player walks into and the Items component.
Prefab itemTemplate(ItemType type);

// The planted bomb, its typing click, the pickup sound, what kills drop and the death effects.
void addMissionTemplates(TemplatesContainer& templates);

// The pickup sound source, the reward particles and the rising coins before the player's eyes,
// and the typing sound and drop animation of the held bomb. Needs container.player with its
// "MainCamera" child; the bomb's sound sits on the player while the inventory has no bomb.
void addMissionEffects(World& world, SceneObjectsContainer& container);

} // namespace rl
