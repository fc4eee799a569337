#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 when core is not to be
// had), resizable, F11 for fullscreen. Its event pump writes Input each frame.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/sdl/SdlGamepad.h"

struct SDL_Window;
union SDL_Event;

namespace rl {

struct WindowSize {
    int width = 1280;
    int height = 720;
};

// "1280x720" -> {1280, 720}; nullopt for anything else (or a side below 64 or above 16384).
std::optional<WindowSize> parseWindowSize(std::string_view text);

struct WindowOptions {
    std::string title = "Ridgeline";
    WindowSize size;
    bool fullscreen = false;
    bool vsync = true;
    // Ask for OpenGL ES 3.0 straight away (to check the shaders on the ES path).
    bool openGlEs = false;
};

// The window's pixels, rows from the top, RGBA.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Channel values of one pixel, (0, 0) at the top-left.
    const uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Creates the window and its GL context and loads the GL functions. False, with the
    // reason logged, when there is no display or no usable OpenGL.
    bool open(const WindowOptions& options = {});
    bool isOpen() const { return window_ != nullptr; }
    // Destroys the context and the window; the renderer must be gone first.
    void close();
    SDL_Window* handle() const { return window_; }

    // Starts a new input frame and takes in every pending event.
    void pumpEvents();
    bool closeRequested() const { return closeRequested_; }
    void requestClose() { closeRequested_ = true; }
    // Shows the frame drawn since the last swap.
    void swapBuffers();

    // Fills the screen at the desktop's size, and back to the window's size and place.
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // The window's size in window coordinates.
    WindowSize windowSize() const;
    void setVsync(bool on);
    // Keeps the screen saver and display sleep away while on.
    void keepScreenAwake(bool on);
    WindowSize drawableSize() const;

    // The back buffer as it is now: call after rendering, before swapBuffers.
    Screenshot readPixels() const;
    bool saveScreenshot(const std::string& path) const;

private:
    void handleEvent(const SDL_Event& event);
    Vec2 toCanvas(float windowX, float windowY) const;
    void applyMouseMode();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    SdlGamepad gamepad_;
    bool closeRequested_ = false;
    bool fullscreen_ = false;
    bool relativeMouse_ = false;
    WindowSize restoredSize_;
    int restoredX_ = 0, restoredY_ = 0;
    bool ownsVideo_ = false;
};

// Pumps the window's events at the start of each World frame (the input step), and keeps the
// world's UI canvas the shape of the window.
class SdlEventPump : public WorldSystem {
public:
    SdlEventPump(SdlWindow& window, World& world) : window_(window), world_(world) {}
    void beginFrame() override;

private:
    SdlWindow& window_;
    World& world_;
};

} // namespace rl
