#pragma once
namespace rl {
class World;
class SceneObjectsContainer;
// The final shot's part of the mission scene: the level's slow motion, the action camera that
// follows the bullet and the switch to it, which every weapon of the player knows. Built after
// the player, its weapons and the mission screen.
void buildFinalShotRig(World& world, SceneObjectsContainer& container);
} // namespace rl
