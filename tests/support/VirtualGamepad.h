#pragma once
// A gamepad made of SDL's virtual joystick, as a player's pad reaches the game: through the
// window's event pump. It counts the rumbles the game plays on it.
#include <SDL.h>

#include <cstdint>

namespace rl::test {

class VirtualGamepad {
public:
    VirtualGamepad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            auto& pad = *static_cast<VirtualGamepad*>(self);
            if (low > 0 || high > 0) ++pad.rumbles;
            return 0;
        };
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
    }
    ~VirtualGamepad() { unplug(); }
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    bool plugged() const { return joystick_ != nullptr; }
    void unplug() {
        if (joystick_) SDL_JoystickClose(joystick_);
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        joystick_ = nullptr;
        device_ = -1;
    }
    // -1..1 for the sticks (y down, as SDL has it), 0..1 for the triggers.
    void axis(SDL_GameControllerAxis axis, float value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value * 32767.0f));
    }
    void button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }

    int rumbles = 0;

private:
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

} // namespace rl::test
