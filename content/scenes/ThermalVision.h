#pragma once
namespace rl {
class World;
class SceneObjectsContainer;
// Thermal vision in the mission scene: its button and energy meter among the player's
// controls, the night-vision overlay, the player camera's colour inversion and see-through
// effect that it blends in, and the camera-side switch the characters' thermal looks follow.
// Built after the mission screen.
void buildThermalVision(World& world, SceneObjectsContainer& container);
} // namespace rl
