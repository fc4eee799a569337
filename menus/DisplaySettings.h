#pragma once
// How the game is shown: window mode, resolution, vsync and the UI scale, kept in the settings
// store under keys of their own beside the saved progress, with where the window last was.
#include <array>
#include <optional>
#include <string>

namespace rl {

enum class DisplayMode { Windowed = 0, Borderless = 1, Fullscreen = 2 };

struct Resolution {
    int width = 1280;
    int height = 720;
    bool operator==(const Resolution&) const = default;
    std::string text() const; // "1920 x 1080"
};

struct DisplaySettings {
    static constexpr const char* ModeKey = "display.mode";
    static constexpr const char* WidthKey = "display.width";
    static constexpr const char* HeightKey = "display.height";
    static constexpr const char* VsyncKey = "display.vsync";
    static constexpr const char* UiScaleKey = "display.uiScale";
    static constexpr const char* WindowXKey = "window.x";
    static constexpr const char* WindowYKey = "window.y";
    // The layouts fill a 720-high canvas at 1; above it a screen would run off the window, so
    // the choices make the widgets smaller for large screens, never larger.
    static constexpr std::array<float, 3> UiScales{0.7f, 0.85f, 1.0f};

    DisplayMode mode = DisplayMode::Windowed;
    Resolution resolution; // the window's size; in Fullscreen, the display's
    bool vsync = true;
    float uiScale = 1.0f;
    std::optional<int> windowX, windowY; // where the window was; centred when unknown

    // What the store holds; a value out of range counts as unset.
    static DisplaySettings load();
    void save() const;
    // The UiScales entry nearest to uiScale.
    int uiScaleChoice() const;

    // prefs.display.* and prefs.window.* (what is saved), and display.mode, display.width,
    // display.height, display.vsync, display.uiScale (what the window shows; null without one).
    static void registerValues();
};

} // namespace rl
