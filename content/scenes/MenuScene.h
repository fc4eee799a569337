#pragma once
namespace rl {
class World;
class Scene;
// "FPS_Menu": the main menu, settings, video offers, weapon store and level selection.
void buildMenuScene(World& world, Scene& scene);
} // namespace rl
