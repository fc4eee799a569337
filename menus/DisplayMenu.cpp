/*
 * Keeps one DisplaySettings value that the four choice methods edit before calling changed, which
 * saves it, applies it, redraws the marks and plays the click. onEnable refills that value from
 * the store and then corrects it with what the world's DisplayOutput reports. Without a
 * DisplayOutput the choices are still edited, saved and marked.
 */
#include "menus/DisplayMenu.h"

#include <algorithm>

#include "engine/core/World.h"
#include "menus/DisplayOutput.h"

namespace rl {
namespace {

// Largest first, the order DisplayOutput uses too, so a step of +1 goes to the next smaller size
// on either list.
const std::vector<Resolution> CommonResolutions{{3840, 2160}, {2560, 1440}, {1920, 1080},
                                                {1600, 900},  {1366, 768},  {1280, 720}};

} // namespace

void DisplayMenu::onCreate() {
    expose("chooseMode", [this](const Value& mode) {
        // Clamped before the cast so that the enum holds one of its three values: 7 becomes
        // Fullscreen and -3 becomes Windowed.
        chooseMode(static_cast<DisplayMode>(std::clamp<int>(static_cast<int>(mode.asInt()), 0, 2)));
    });
    expose("stepResolution",
           [this](const Value& step) { stepResolution(static_cast<int>(step.asInt())); });
    expose("chooseVsync", [this](const Value& on) { chooseVsync(on.asBool()); });
    expose("chooseUiScale",
           [this](const Value& choice) { chooseUiScale(static_cast<int>(choice.asInt())); });
    soundmanager = world().findObjectOfType<SoundManager>();
}

void DisplayMenu::onEnable() {
    settings_ = DisplaySettings::load();
    // A window resized by hand, or F11, changed what is shown since it was saved.
    if (const auto* output = world().services.find<DisplayOutput>()) {
        const DisplaySettings shown = output->shown();
        settings_.mode = shown.mode;
        // Only a window's size is taken over; in the other modes the saved size stays.
        if (shown.mode == DisplayMode::Windowed) settings_.resolution = shown.resolution;
    }
    showChoices();
}

std::vector<Resolution> DisplayMenu::resolutions() const {
    const auto* output = world().services.find<DisplayOutput>();
    auto offered = output ? output->resolutions() : CommonResolutions;
    return offered.empty() ? CommonResolutions : offered;
}

void DisplayMenu::chooseMode(DisplayMode mode) {
    // Back from filling the screen the window takes the size it had, not the display's.
    const auto* output = world().services.find<DisplayOutput>();
    // settings_.mode must still hold the old mode here, so this comes before the assignment below.
    if (output && mode == DisplayMode::Windowed && settings_.mode != DisplayMode::Windowed)
        settings_.resolution = output->windowedSize();
    settings_.mode = mode;
    changed();
}

void DisplayMenu::stepResolution(int step) {
    // Never empty, because resolutions() falls back to the common sizes; the % below relies on a
    // count above zero.
    const auto sizes = resolutions();
    const auto at = std::find(sizes.begin(), sizes.end(), settings_.resolution);
    const int count = static_cast<int>(sizes.size());
    // From a size not on the list the first step lands on the largest (or smallest) one.
    const int from =
        at == sizes.end() ? (step > 0 ? -1 : count) : static_cast<int>(at - sizes.begin());
    // Adding count before the second % is needed because C++ keeps the sign of a negative
    // remainder. With six sizes, index 0 and step -1 give -1, then 5, the last; index 5 and step
    // +1 give 6, then 0. From off the list, -1 + 1 gives 0 and 6 - 1 gives 5.
    settings_.resolution = sizes[static_cast<size_t>(((from + step) % count + count) % count)];
    changed();
}

void DisplayMenu::chooseVsync(bool on) {
    settings_.vsync = on;
    changed();
}

void DisplayMenu::chooseUiScale(int choice) {
    // A choice outside the list is dropped before changed, so nothing is saved and no click is
    // heard.
    if (choice < 0 || choice >= static_cast<int>(DisplaySettings::UiScales.size())) return;
    settings_.uiScale = DisplaySettings::UiScales[static_cast<size_t>(choice)];
    changed();
}

void DisplayMenu::changed() {
    settings_.save();
    if (auto* output = world().services.find<DisplayOutput>()) output->apply(settings_);
    showChoices();
    if (soundmanager) soundmanager->btnClickSound();
}

void DisplayMenu::showChoices() {
    markChosen(modeButtons, static_cast<int>(settings_.mode), pressImage, normalImage);
    markChosen(vsyncButtons, settings_.vsync ? 1 : 0, pressImage, normalImage);
    markChosen(uiScaleButtons, settings_.uiScaleChoice(), pressImage, normalImage);
    if (Text* text = resolutionText.get()) text->text = settings_.resolution.text();
}

} // namespace rl
