/*
 * Carries the player's control choices between the settings store and the world's PlayerControls.
 * Loading starts from the default bindings and lays the saved values over them, while the save
 * functions change the live value and the store together, so a choice applies at once and is there
 * for the next load.
 */
#include "menus/ControlSettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "fps/PlayerInput.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {

Action actionAt(int i) {
    return static_cast<Action>(i);
}

float clampedFieldOfView(float degrees) {
    return std::clamp(degrees, ControlKeys::MinFieldOfView, ControlKeys::MaxFieldOfView);
}

void loadBinding(KeyBindings& bindings, Action action) {
    const std::string key = ControlKeys::binding(action);
    // No saved key is the normal case of an untouched binding: the default stays, without a
    // warning.
    if (!Settings::store().hasKey(key)) return;
    const std::string name = Settings::store().getString(key, "");
    const std::optional<KeyInput> input = keyInputByName(name);
    // An unknown key name and a key the action may not have end alike: the binding is left as it
    // was and the log says so.
    if (!input || !bindings.bind(action, *input).done)
        Log::warning("controls: '" + key + "' is '" + name + "', no key it can have; it stays " +
                     std::string(keyInputName(bindings.key(action))));
}

// Every rebindable action's key, so a swap saves both sides.
void saveBindings(const KeyBindings& bindings) {
    for (int i = 0; i < ActionCount; ++i)
        if (KeyBindings::rebindable(actionAt(i)))
            Settings::store().setString(ControlKeys::binding(actionAt(i)),
                                        std::string(keyInputName(bindings.key(actionAt(i)))));
}

} // namespace

std::string ControlKeys::binding(Action action) {
    return "bind." + std::string(KeyBindings::actionName(action));
}

void loadSavedControls(World& world) {
    PlayerControls& controls = PlayerControls::of(world);
    // Clears earlier changes first, since actions without a saved key are skipped below and would
    // keep them.
    controls.bindings.reset();
    for (int i = 0; i < ActionCount; ++i)
        if (KeyBindings::rebindable(actionAt(i))) loadBinding(controls.bindings, actionAt(i));
    controls.invertLook = Settings::store().getInt(ControlKeys::InvertLook, 0) != 0;
    controls.fieldOfView = clampedFieldOfView(
        Settings::store().getFloat(ControlKeys::FieldOfView, PlayerControls::DefaultFieldOfView));
}

KeyBindings::Rebound rebindAndSave(World& world, Action action, KeyInput input) {
    KeyBindings& bindings = PlayerControls::of(world).bindings;
    const KeyBindings::Rebound rebound = bindings.bind(action, input);
    // A refused key changes nothing in the store.
    if (rebound.done) saveBindings(bindings);
    return rebound;
}

void resetSavedControls(World& world) {
    for (int i = 0; i < ActionCount; ++i)
        Settings::store().deleteKey(ControlKeys::binding(actionAt(i)));
    Settings::store().deleteKey(ControlKeys::InvertLook);
    Settings::store().deleteKey(ControlKeys::FieldOfView);
    // Sensitivity is written back as its default rather than deleted, and the copy in
    // GlobalConstant is set with it because loadSavedControls() does not touch it.
    const auto sensitivity = static_cast<float>(GameData::Senstivity.missing);
    GameData::writeFloat(GameData::Senstivity, sensitivity);
    GlobalConstant::senstivity = sensitivity;
    // Must come after the deletions, or the old choices would be read back in.
    loadSavedControls(world);
}

void saveInvertLook(World& world, bool on) {
    PlayerControls::of(world).invertLook = on;
    Settings::store().setInt(ControlKeys::InvertLook, on ? 1 : 0);
}

void saveFieldOfView(World& world, float degrees) {
    PlayerControls::of(world).fieldOfView = clampedFieldOfView(degrees);
    // Stores the clamped value, not the one asked for, so the store and the live setting agree.
    Settings::store().setFloat(ControlKeys::FieldOfView, PlayerControls::of(world).fieldOfView);
}

} // namespace rl
