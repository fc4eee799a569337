#pragma once
namespace rl {
class World;
class Scene;
// "Training": a small level built into the scene on the desert, run by GamePlay: three guards,
// a bomb point with its screen, a coin box, and spoken instructions that walk a new player
// through looking, moving, shooting, zooming, reloading, health kits, coins and the bomb.
void buildTrainingScene(World& world, Scene& scene);
} // namespace rl
