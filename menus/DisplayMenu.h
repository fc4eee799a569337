#pragma once
// The display screen: window mode, resolution, vsync and UI scale, the chosen button of each row
// marked. A choice is saved and shown at once through the world's DisplayOutput.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "menus/DisplaySettings.h"
#include "menus/ImageLook.h"
#include "state/SoundManager.h"

namespace rl {

class DisplayMenu : public Component {
public:
    std::vector<Ref<Image>> modeButtons;    // windowed, borderless, fullscreen
    std::vector<Ref<Image>> vsyncButtons;   // off, on
    std::vector<Ref<Image>> uiScaleButtons; // DisplaySettings::UiScales in order
    Ref<Text> resolutionText;
    ImageLook normalImage;          // not chosen
    ImageLook pressImage;           // chosen
    Ref<SoundManager> soundmanager; // found at creation

    void onCreate() override;
    // Shows what is saved: the window may have changed since (F11, a resize).
    void onEnable() override;

    void chooseMode(DisplayMode mode);
    // The next (+1) or previous (-1) size the screen offers, wrapping round.
    void stepResolution(int step);
    void chooseVsync(bool on);
    void chooseUiScale(int choice);

    const DisplaySettings& settings() const { return settings_; }
    // The sizes on offer: the window's, or the common ones without a window.
    std::vector<Resolution> resolutions() const;

private:
    void changed();
    void showChoices();

    DisplaySettings settings_;
};

} // namespace rl
