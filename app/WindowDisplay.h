#pragma once
// The window as the display screen sees it, and the display settings carried between runs:
// the window opens as they say and, when it closes, they keep its mode, size and place.
#include "engine/sdl/SdlWindow.h"
#include "menus/DisplayOutput.h"

namespace rl {

class WindowDisplay final : public DisplayOutput {
public:
    explicit WindowDisplay(SdlWindow& window) : window_(window) {}
    void apply(const DisplaySettings& settings) override;
    std::vector<Resolution> resolutions() const override;
    DisplaySettings shown() const override;
    Resolution windowedSize() const override;

private:
    SdlWindow& window_;
};

// The window's options for the saved settings.
WindowOptions windowOptionsFor(const DisplaySettings& settings);
// The saved settings with the window's mode, windowed size and place now.
DisplaySettings withWindowState(DisplaySettings settings, const SdlWindow& window);

} // namespace rl
