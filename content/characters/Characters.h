#pragma once
// The level's characters: soldiers and animals with their behaviour component, on the
// characters' layer; counted targets carry the "AnimalHit" tag.
#include "content/levels/LevelData.h"

namespace rl {
class World;
class GameObject;
class Transform;
GameObject* spawnCharacter(World& world, Transform* parent, const CharacterData& data, const Vec3& position);
} // namespace rl
