#pragma once
// The gamepad through SDL's game controller API. The first pad plugged in drives the game's
// gamepad input; when it is pulled out, another one still plugged in takes over, and a pad
// plugged in later is picked up. The game's rumble requests play where the pad has motors.
#include <SDL.h>

namespace rl {

class SdlGamepad {
public:
    SdlGamepad() = default;
    ~SdlGamepad() { close(); }
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // Takes a controller event into Input; false for any other event.
    bool handleEvent(const SDL_Event& event);
    // Plays the rumble the game asked for since the last call.
    void playRumble();
    bool connected() const { return controller_ != nullptr; }
    void close();

private:
    void open(int deviceIndex);
    void openAnother();
    bool owns(SDL_JoystickID id) const;

    SDL_GameController* controller_ = nullptr;
};

} // namespace rl
