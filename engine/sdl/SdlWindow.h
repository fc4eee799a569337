#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 when core is not to be
// had), resizable, F11 for fullscreen, F12 for a screenshot. Its event pump writes Input each
// frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// Borderless covers the whole display at the desktop's size; Fullscreen switches the display
// to the chosen size.
enum class WindowMode { Windowed, Borderless, Fullscreen };

struct WindowPosition {
    int x = 0;
    int y = 0;
};

struct WindowOptions {
    std::string title = "Ridgeline";
    // The window's size; in Fullscreen, the display's. A size the screen cannot show gives
    // way to the desktop's size, with a logged line.
    WindowSize size;
    std::optional<WindowPosition> position; // centred when unset
    bool fullscreen = false;                // Borderless when set and `mode` is Windowed
    WindowMode mode = WindowMode::Windowed;
    bool vsync = true;
    // Above 1 widgets grow, below 1 they shrink; the canvas keeps the window's shape.
    float uiScale = 1.0f;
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
    bool fullscreen() const { return mode_ != WindowMode::Windowed; }
    // Windowed at `size`, borderless over the display, or fullscreen at `size`; a size the
    // screen cannot show gives way to the desktop's size (logged).
    void setMode(WindowMode mode, WindowSize size);
    WindowMode mode() const { return mode_; }
    // The window's size in window coordinates.
    WindowSize windowSize() const;
    WindowPosition windowPosition() const;
    // Where a windowed window goes back to: its size and place now, or before it filled the
    // screen.
    WindowSize windowedSize() const;
    WindowPosition windowedPosition() const;
    // The display's own size, and the sizes it can switch to (largest first).
    WindowSize desktopSize() const;
    std::vector<WindowSize> resolutions() const;
    bool canShow(WindowSize size) const;
    void setVsync(bool on);
    bool vsync() const { return vsync_; }
    void setUiScale(float scale);
    float uiScale() const { return uiScale_; }
    // The UI canvas for the window's shape and the UI scale.
    Vec2 canvasSize() const;
    bool focused() const { return focused_; }
    // Called when the window gains (true) or loses (false) the keyboard focus.
    std::function<void(bool focused)> onFocusChanged;
    // True once after the player pressed the screenshot key.
    bool takeScreenshotRequest() { return std::exchange(screenshotRequested_, false); }
    // Keeps the screen saver and display sleep away while on.
    void keepScreenAwake(bool on);
    WindowSize drawableSize() const;

    // The back buffer as it is now: call after rendering, before swapBuffers.
    Screenshot readPixels() const;
    bool saveScreenshot(const std::string& path) const;

private:
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    Vec2 toCanvas(float windowX, float windowY) const;
    void applyMouseMode();
    WindowSize showable(WindowSize size) const;
    void rememberWindowedPlace();
    void leaveFullscreen();
    void coverDisplay();
    void switchDisplayTo(WindowSize size);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    SdlGamepad gamepad_;
    bool closeRequested_ = false;
    WindowMode mode_ = WindowMode::Windowed;
    bool relativeMouse_ = false;
    bool focused_ = true;
    bool vsync_ = true;
    bool screenshotRequested_ = false;
    float uiScale_ = 1.0f;
    WindowSize restoredSize_;
    WindowPosition restored_;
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
