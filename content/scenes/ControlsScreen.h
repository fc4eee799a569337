#pragma once
// The controls screen of the settings panel (menus/ControlsScreen): a full-screen dialog, built
// hidden; the settings' "btnControls" shows it and its back button hides it.
namespace rl {

class GameObject;
class SoundManager;

GameObject* addControlsScreen(GameObject& parent, SoundManager& sounds);

} // namespace rl
