/*
 * Translates between the display settings the menus work with and the SDL window's own types, in
 * both directions. Settings reach a window through apply() once it is open, or through
 * windowOptionsFor() before it opens; they come back through shown() and withWindowState(). Two
 * mirrored switches convert the modes for all of these. WindowDisplay keeps no copy of the
 * settings, so its answers are read from the window at each call.
 */
#include "app/WindowDisplay.h"

namespace rl {
namespace {

// There is no default label, so a compiler that checks switches can point out a mode added later;
// a value that matches no case ends up as Windowed.
WindowMode windowMode(DisplayMode mode) {
    switch (mode) {
    case DisplayMode::Borderless:
        return WindowMode::Borderless;
    case DisplayMode::Fullscreen:
        return WindowMode::Fullscreen;
    case DisplayMode::Windowed:
        break;
    }
    return WindowMode::Windowed;
}

DisplayMode displayMode(WindowMode mode) {
    switch (mode) {
    case WindowMode::Borderless:
        return DisplayMode::Borderless;
    case WindowMode::Fullscreen:
        return DisplayMode::Fullscreen;
    case WindowMode::Windowed:
        break;
    }
    return DisplayMode::Windowed;
}

} // namespace

void WindowDisplay::apply(const DisplaySettings& settings) {
    const Resolution& size = settings.resolution;
    window_.setMode(windowMode(settings.mode), {size.width, size.height});
    window_.setVsync(settings.vsync);
    window_.setUiScale(settings.uiScale);
}

std::vector<Resolution> WindowDisplay::resolutions() const {
    std::vector<Resolution> sizes;
    for (const WindowSize& size : window_.resolutions())
        sizes.push_back({size.width, size.height});
    return sizes;
}

DisplaySettings WindowDisplay::shown() const {
    DisplaySettings now;
    now.mode = displayMode(window_.mode());
    const WindowSize size = window_.windowSize();
    now.resolution = {size.width, size.height};
    now.vsync = window_.vsync();
    now.uiScale = window_.uiScale();
    return now;
}

Resolution WindowDisplay::windowedSize() const {
    const WindowSize size = window_.windowedSize();
    return {size.width, size.height};
}

WindowOptions windowOptionsFor(const DisplaySettings& settings) {
    WindowOptions options;
    options.size = {settings.resolution.width, settings.resolution.height};
    // A place needs both coordinates; with only one saved, position keeps its default.
    if (settings.windowX && settings.windowY)
        options.position = WindowPosition{*settings.windowX, *settings.windowY};
    options.mode = windowMode(settings.mode);
    options.vsync = settings.vsync;
    options.uiScale = settings.uiScale;
    return options;
}

DisplaySettings withWindowState(DisplaySettings settings, const SdlWindow& window) {
    settings.mode = displayMode(window.mode());
    // In fullscreen the saved size is the display's, chosen on the screen; keep it.
    if (window.mode() != WindowMode::Fullscreen) {
        // Borderless comes through here too, so what is kept is windowedSize(), not the
        // windowSize() that shown() reports.
        const WindowSize size = window.windowedSize();
        settings.resolution = {size.width, size.height};
    }
    // The place is kept in every mode, fullscreen included, so the next windowOptionsFor() finds
    // both coordinates set.
    const WindowPosition at = window.windowedPosition();
    settings.windowX = at.x;
    settings.windowY = at.y;
    return settings;
}

} // namespace rl
