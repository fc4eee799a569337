#pragma once
namespace rl {
class World;
class Scene;
// "Splash", the first scene of the build: the logo and a loading bar that fills as the string
// tables, the terrains and their nav meshes get ready; a second after, the menu follows.
void buildSplashScene(World& world, Scene& scene);
} // namespace rl
