#pragma once
namespace rl {
class World;
class Scene;
// "GamePlay": the player, the mission screen, the mission's controllers and registries.
void buildMissionScene(World& world, Scene& scene);
} // namespace rl
