#pragma once
namespace rl {
class World;
class Scene;
class SceneObjectsContainer;
// "GamePlay": the player, the mission screen, the mission's controllers and registries.
void buildMissionScene(World& world, Scene& scene);
// Everything of a mission scene but its controller: the player and rig, the mission screen, the
// registries, the sounds and the NPC manager.
SceneObjectsContainer& buildMissionStage(World& world);
} // namespace rl
