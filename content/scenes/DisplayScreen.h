#pragma once
// The display screen of the menu scene, opened by "btnDisplay" on the settings panel: window
// mode, resolution, vsync and UI scale (menus/DisplayMenu.h), and a way back to the settings.
namespace rl {

class GameObject;
class DisplayMenu;

// Builds the screen hidden on `canvas` and puts its button on the settings panel's card.
DisplayMenu* addDisplayScreen(GameObject& canvas, GameObject& settingsPanel,
                              GameObject& settingsCard);

} // namespace rl
