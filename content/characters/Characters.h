#pragma once
// The level's characters as scene data: soldiers and animals built from body-part meshes, each
// part a hit zone, with their behaviour, nav agent, weapon, damage receiver, health bar and
// on-death event, on the characters' layer. Counted targets and their parts carry the tag
// "AnimalHit". Also the mission scene's "NPC Manager".
#include "content/levels/LevelData.h"
#include "engine/core/Prefab.h"
#include "state/Terrain.h"

namespace rl {

class GameObject;
class WaypointSet;
class World;

// What a character is tied to in its level.
struct CharacterLinks {
    GameObject* fleeTo = nullptr; // the soldier's flight point
    WaypointSet* route = nullptr; // the route it patrols
};

GameObject* spawnCharacter(World& world, const Spawn& spawn, const CharacterData& data,
                           Environment biome, const CharacterLinks& links = {});
// The same character as a template, for spawn groups.
Prefab characterTemplate(const CharacterData& data, Environment biome);

// The scene object "NPC Manager" with the registry every soldier joins.
GameObject* buildNpcManager(World& world);

} // namespace rl
