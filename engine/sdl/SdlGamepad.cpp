/*
 * Feeds controller events from one open pad at a time into Input and sends rumble back to it.
 * Everything hangs on controller_: while it is null a newly added device is opened, and once it is
 * set, events from other pads are swallowed.
 */
#include "engine/sdl/SdlGamepad.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlKeys.h"

namespace rl {
namespace {

constexpr float AxisScale = 1.0f / 32767.0f;

Uint16 motor(float strength) {
    return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
}

} // namespace

void SdlGamepad::close() {
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
}

// Events name a pad by its instance ID, which SDL keeps apart from the device index used to open
// it. With no pad open nothing is owned.
bool SdlGamepad::owns(SDL_JoystickID id) const {
    return controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == id;
}

void SdlGamepad::open(int deviceIndex) {
    controller_ = SDL_GameControllerOpen(deviceIndex);
    Input::setGamepadConnected(false); // no stale buttons or axes from the pad before
    Input::setGamepadConnected(controller_ != nullptr);
    if (controller_) {
        const char* name = SDL_GameControllerName(controller_);
        Log::info(std::string("gamepad: ") + (name ? name : "unnamed"));
    }
}

void SdlGamepad::openAnother() {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) open(i);
}

bool SdlGamepad::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For this event `which` is a device index, so it goes to open; in the other controller
        // events it is an instance ID.
        if (!controller_) open(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (owns(e.cdevice.which)) {
            // The close must come first, because openAnother only searches while controller_ is
            // null.
            close();
            Input::setGamepadConnected(false);
            openAnother();
        }
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        if (!owns(e.caxis.which)) return true;
        const GamepadAxis axis = gamepadAxisFromSdl(e.caxis.axis);
        // SDL's range runs from -32768 to 32767, so the lowest value scales to just under -1 and
        // needs the clamp.
        float v = std::clamp(static_cast<float>(e.caxis.value) * AxisScale, -1.0f, 1.0f);
        if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v; // up is positive
        Input::setGamepadAxis(axis, v);
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        if (!owns(e.cbutton.which)) return true;
        const GamepadButton b = gamepadButtonFromSdl(e.cbutton.button);
        if (b != GamepadButton::Count)
            Input::setGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    }
    default:
        return false;
    }
}

void SdlGamepad::playRumble() {
    const std::optional<Input::Rumble> rumble = Input::takeRumble();
    if (!rumble || !controller_ || !SDL_GameControllerHasRumble(controller_)) return;
    // SDL wants 16-bit motor strengths and milliseconds: strength 0.5 becomes 32767, and 0.25
    // seconds becomes 250. Negative seconds become 0.
    SDL_GameControllerRumble(controller_, motor(rumble->low), motor(rumble->high),
                             static_cast<Uint32>(std::max(rumble->seconds, 0.0f) * 1000.0f));
}

} // namespace rl
