#pragma once
// What the display screen asks of the window it changes. The app installs the window's answer
// on the world; without one (headless) choices are only saved, and the screen offers the
// common sizes.
#include <vector>

#include "menus/DisplaySettings.h"

namespace rl {

class DisplayOutput {
public:
    virtual ~DisplayOutput() = default;
    // Shows the game as `settings` say, at once.
    virtual void apply(const DisplaySettings& settings) = 0;
    // The sizes the screen can show, largest first.
    virtual std::vector<Resolution> resolutions() const = 0;
    // How the game is shown now: the mode, the window's size, vsync and UI scale.
    virtual DisplaySettings shown() const = 0;
    // The size a window that fills the screen goes back to.
    virtual Resolution windowedSize() const = 0;
};

} // namespace rl
