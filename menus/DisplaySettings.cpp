/*
 * Carries the display settings between their fields and the settings store, and publishes saved
 * and shown values in the value registry. load begins with the defaults and lets a stored mode,
 * size or scale replace them only when it is in range, so a bad entry costs just that setting.
 * save writes the fields without checking them. The "prefs." entries read and write the store
 * directly, while the "display." entries have no setter and ask the current world's DisplayOutput
 * at each read.
 */
#include "menus/DisplaySettings.h"

#include <cmath>

#include "engine/core/ValueRegistry.h"
#include "engine/platform/Settings.h"
#include "menus/DisplayOutput.h"

namespace rl {
namespace {

constexpr int MinSide = 64, MaxSide = 16384;

bool isSide(int value) {
    return value >= MinSide && value <= MaxSide;
}

// Tells an unset key from a stored 0, which is a real window coordinate.
std::optional<int> savedInt(const char* key) {
    SettingsStore& store = Settings::store();
    if (!store.hasKey(key)) return std::nullopt;
    return store.getInt(key, 0);
}

void addIntValue(const char* key) {
    // The lambdas keep the bare pointer, so key must outlive the registry entry; registerValues
    // passes string constants.
    values().add(std::string("prefs.") + key,
                 {[key] { return Value(Settings::store().getInt(key, 0)); },
                  [key](const Value& v) {
                      int32_t value = 0;
                      // The && stops before the write when the conversion fails, so the stored
                      // number stays as it was.
                      return fromValue(v, value) && Settings::store().setInt(key, value);
                  }});
}

// One part of what the world's window shows now.
template <class F> void addShownValue(const std::string& name, F part) {
    values().add(name, {[part] {
                            const World* world = World::currentOrNull();
                            const auto* output =
                                world ? world->services.find<DisplayOutput>() : nullptr;
                            // With no current world or no DisplayOutput the value is an empty one,
                            // not a default that could be taken for a real setting.
                            return output ? Value(part(output->shown())) : Value();
                        },
                        nullptr});
}

} // namespace

std::string Resolution::text() const {
    return std::to_string(width) + " x " + std::to_string(height);
}

DisplaySettings DisplaySettings::load() {
    DisplaySettings settings;
    SettingsStore& store = Settings::store();
    const int mode = store.getInt(ModeKey, 0);
    if (mode >= 0 && mode <= static_cast<int>(DisplayMode::Fullscreen))
        settings.mode = static_cast<DisplayMode>(mode);
    // An unset side reads as 0, which is below MinSide. Both sides must pass or neither is used: a
    // stored 1920 x 20 gives the default 1280 x 720.
    const Resolution saved{store.getInt(WidthKey, 0), store.getInt(HeightKey, 0)};
    if (isSide(saved.width) && isSide(saved.height)) settings.resolution = saved;
    settings.vsync = store.getInt(VsyncKey, 1) != 0;
    const float scale = store.getFloat(UiScaleKey, 1.0f);
    // Any scale between the smallest and largest choice is kept, not only the listed ones; 0.8
    // stays 0.8.
    if (scale >= UiScales.front() && scale <= UiScales.back()) settings.uiScale = scale;
    settings.windowX = savedInt(WindowXKey);
    settings.windowY = savedInt(WindowYKey);
    // A position counts only as a pair, so one stored coordinate without the other is dropped.
    if (!settings.windowX || !settings.windowY) settings.windowX = settings.windowY = std::nullopt;
    return settings;
}

void DisplaySettings::save() const {
    SettingsStore& store = Settings::store();
    store.setInt(ModeKey, static_cast<int>(mode));
    store.setInt(WidthKey, resolution.width);
    store.setInt(HeightKey, resolution.height);
    store.setInt(VsyncKey, vsync ? 1 : 0);
    store.setFloat(UiScaleKey, uiScale);
    // An unknown position leaves the stored coordinates untouched instead of erasing them.
    if (windowX && windowY) {
        store.setInt(WindowXKey, *windowX);
        store.setInt(WindowYKey, *windowY);
    }
}

// For 0.8 the distances are about 0.1, 0.05 and 0.2, so the answer is 1, the 0.85 entry.
int DisplaySettings::uiScaleChoice() const {
    int best = 0;
    for (int i = 1; i < static_cast<int>(UiScales.size()); ++i)
        if (std::abs(UiScales[i] - uiScale) < std::abs(UiScales[best] - uiScale)) best = i;
    return best;
}

void DisplaySettings::registerValues() {
    for (const char* key : {ModeKey, WidthKey, HeightKey, VsyncKey, WindowXKey, WindowYKey})
        addIntValue(key);
    values().add(std::string("prefs.") + UiScaleKey,
                 {[] { return Value(Settings::store().getFloat(UiScaleKey, 1.0f)); },
                  [](const Value& v) {
                      float value = 0;
                      return fromValue(v, value) && Settings::store().setFloat(UiScaleKey, value);
                  }});
    addShownValue("display.mode",
                  [](const DisplaySettings& s) { return static_cast<int>(s.mode); });
    addShownValue("display.width", [](const DisplaySettings& s) { return s.resolution.width; });
    addShownValue("display.height", [](const DisplaySettings& s) { return s.resolution.height; });
    addShownValue("display.vsync", [](const DisplaySettings& s) { return s.vsync; });
    addShownValue("display.uiScale", [](const DisplaySettings& s) { return s.uiScale; });
}

} // namespace rl
