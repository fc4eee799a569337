#pragma once
// SDL's physical key positions and controller codes in the game's own names.
#include <SDL.h>

#include "engine/input/Input.h"

namespace rl {

Key keyFromScancode(SDL_Scancode code);
// Count when the button is not one the game reads.
GamepadButton gamepadButtonFromSdl(Uint8 button);
GamepadAxis gamepadAxisFromSdl(Uint8 axis);

} // namespace rl
