#pragma once
namespace rl {
class World;
class SceneObjectsContainer;
// The on-screen controls over the mission view: the movement stick on `playerJoystick`, and
// fire, reload and next-weapon buttons held like keys; and the mouse capture for looking.
void buildTouchControls(World& world, SceneObjectsContainer& container);
} // namespace rl
