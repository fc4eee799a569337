#pragma once
// What the game asks of the process it runs in: to quit, and to keep the screen from dimming
// or sleeping. Requests are per world; the main loop that runs the world carries them out
// (the window closes after the frame, a scenario stops after its step). Headless runs without
// a loop that reads them simply go on.
namespace rl {

class World;

class AppLifetime {
public:
    static AppLifetime& of(const World& world);

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    void keepScreenAwake(bool on) { keepScreenAwake_ = on; }
    bool screenKeptAwake() const { return keepScreenAwake_; }

private:
    bool quitRequested_ = false;
    bool keepScreenAwake_ = false;
};

} // namespace rl
