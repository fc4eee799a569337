/*
 * Rebinding runs as a small state machine: startRebinding fills waiting_ and notes the frame,
 * update looks for an answer on later frames, and finishRebinding hands it to rebindAndSave. While
 * waiting_ is set, menu navigation is off, so each way out of waiting goes through stopWaiting.
 * After a rebinding, an inversion change or a reset, showAll rewrites the widgets from
 * PlayerControls and the saved sensitivity, so the screen shows what was accepted and not what was
 * asked for.
 */
#include "menus/ControlsScreen.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiFocus.h"
#include "fps/PlayerInput.h"
#include "menus/ControlSettings.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {

// "{0} is now on {1}" with the words in place.
std::string fill(std::string_view text, const std::vector<std::string>& words) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A mark is exactly one digit between braces. The bound on i + 2 is tested first, so a "{"
        // near the end of the text never reads past it.
        const bool mark = text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' &&
                          text[i + 1] >= '0' && text[i + 1] <= '9';
        // words.size() stands for "no word here". With two words "{1}" gives index 1 and is
        // replaced, while "{5}" gives 5, fails the next test and is copied out as plain text.
        const auto word = mark ? static_cast<size_t>(text[i + 1] - '0') : words.size();
        if (word < words.size()) {
            out += words[word];
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string keyText(KeyInput input) {
    const std::string_view name = keyInputName(input);
    return name.empty() ? "-" : std::string(name);
}

} // namespace

void ControlsScreen::onEnable() {
    stopWaiting();
    showAll();
    if (status) status->text.clear();
}

std::string ControlsScreen::actionText(Action action) {
    return Localization::of(world()).text("controls." +
                                          std::string(KeyBindings::actionName(action)));
}

void ControlsScreen::say(const std::string& key, const std::vector<std::string>& words) {
    if (status) status->text = fill(Localization::of(world()).text(key), words);
}

// Leaves the status line alone, so callers can refresh first and then say what happened.
void ControlsScreen::showAll() {
    const PlayerControls& controls = PlayerControls::of(world());
    for (int i = 0; i < ActionCount; ++i)
        if (Text* label = keyLabels[static_cast<size_t>(i)].get())
            label->text = keyText(controls.bindings.key(static_cast<Action>(i)));
    // Set without notifying, so that showing a stored value does not count as the player moving
    // the slider.
    if (sensitivity) sensitivity->setValueWithoutNotify(GameData::readFloat(GameData::Senstivity));
    if (fieldOfView) fieldOfView->setValueWithoutNotify(controls.fieldOfView);
    if (invertLabel) localize(*invertLabel, controls.invertLook ? "controls.on" : "controls.off");
    showLookValues();
}

// The labels take their numbers from the sliders, so a slider must hold its new value before this
// runs; showAll sets both first.
void ControlsScreen::showLookValues() {
    char text[16];
    if (sensitivity && sensitivityValue) {
        std::snprintf(text, sizeof text, "%.1f", sensitivity->value());
        sensitivityValue->text = text;
    }
    if (fieldOfView && fieldOfViewValue) {
        std::snprintf(text, sizeof text, "%.0f°", fieldOfView->value());
        fieldOfViewValue->text = text;
    }
}

void ControlsScreen::startRebinding(Action action) {
    if (!KeyBindings::rebindable(action)) {
        say("controls.fixed", {actionText(action)});
        return;
    }
    waiting_ = action;
    // The frame is kept so that update can ignore input until the clock has moved on.
    waitingSince_ = world().clock.frameCount;
    // The keys and the pad answer the question, not the menu.
    setMenuNavigation(world(), false);
    if (waitingShade) waitingShade->setActive(true);
    if (waitingText)
        waitingText->text =
            fill(Localization::of(world()).text("controls.press"), {actionText(action)});
}

void ControlsScreen::stopWaiting() {
    // Navigation comes back only if a wait had switched it off. onEnable, onDisable and
    // resetToDefaults may therefore call this with nothing pending.
    if (waiting_) setMenuNavigation(world(), true);
    waiting_.reset();
    if (waitingShade) waitingShade->setActive(false);
}

std::optional<KeyInput> ControlsScreen::keyPressedThisFrame() const {
    // Starts at 1, which leaves out the key numbered 0. Keys are tried before mouse buttons in
    // number order, so of several presses in one frame the lowest-numbered key wins.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (Input::keyPressed(static_cast<Key>(k))) return KeyInput::of(static_cast<Key>(k));
    for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b)
        if (Input::mousePressed(static_cast<MouseButton>(b)))
            return KeyInput::of(static_cast<MouseButton>(b));
    return std::nullopt;
}

void ControlsScreen::update() {
    // The press that asked for a key is not the answer.
    if (!waiting_ || world().clock.frameCount == waitingSince_) return;
    if (Input::gamepadPressed(GamepadButton::B)) {
        stopWaiting();
        return;
    }
    if (const std::optional<KeyInput> input = keyPressedThisFrame()) finishRebinding(*input);
}

void ControlsScreen::finishRebinding(KeyInput input) {
    // Copied out first, because stopWaiting empties waiting_.
    const Action action = *waiting_;
    stopWaiting();
    if (input.key == Key::Escape) return; // given up
    // Read before the rebinding: afterwards the action already has its new key, and the swap
    // message must name the old one that went to the other action.
    const KeyInput before = PlayerControls::of(world()).bindings.key(action);
    const KeyBindings::Rebound rebound = rebindAndSave(world(), action, input);
    showAll();
    if (!rebound.done)
        say("controls.reserved", {keyText(input)});
    else if (rebound.swappedWith)
        say("controls.swapped", {actionText(action), keyText(input),
                                 actionText(*rebound.swappedWith), keyText(before)});
    else
        say("controls.bound", {actionText(action), keyText(input)});
}

void ControlsScreen::toggleInvertLook() {
    saveInvertLook(world(), !PlayerControls::of(world()).invertLook);
    showAll();
}

void ControlsScreen::resetToDefaults() {
    // A wait still open would otherwise bind the next key on top of the fresh defaults.
    stopWaiting();
    resetSavedControls(world());
    showAll();
    say("controls.resetDone", {});
}

void ControlsScreen::setSensitivity(float value) {
    // The sensitivity lives in two places, the saved value that showAll reads back and the
    // GlobalConstant copy, and both must change together.
    GameData::writeFloat(GameData::Senstivity, value);
    GlobalConstant::senstivity = value;
    showLookValues();
}

void ControlsScreen::setFieldOfView(float degrees) {
    saveFieldOfView(world(), degrees);
    showLookValues();
}

} // namespace rl
