#pragma once
namespace rl {
class GameObject;
class SceneObjectsContainer;
class TypeWriter;
class World;
// A screen on a post beside the bomb point `point` (number `id`), turned toward the player's
// start; it types its code when the player starts arming there, then drops a bomb model.
TypeWriter* addBombScreen(World& world, GameObject& point, int id,
                          SceneObjectsContainer& container);
// One on each bomb point of the running level.
void addBombScreens(World& world, SceneObjectsContainer& container);
} // namespace rl
