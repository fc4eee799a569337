/*
 * Answers whether an action's key, mouse button or pad control is down or was just pressed, and
 * translates inputs and actions to and from their text names. The name tables and the keys_ array
 * are indexed by enum value, so their order has to follow the enums. Defaults come from one
 * switch: reset() copies its keys into keys_, which bind() then edits, while the pad half is read
 * straight from the switch on each query. The query methods look up the binding first and then ask
 * Input, so they depend on Input holding the current frame's state.
 */
#include "engine/input/KeyBindings.h"

#include <algorithm>

namespace rl {
namespace {

using A = Action;
using G = GamepadButton;

// clang-format off
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> KeyNames{
    "",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Tab", "Backspace",
    "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
    "Up", "Down", "Left", "Right",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

constexpr std::array<std::string_view, static_cast<size_t>(MouseButton::Count)> MouseNames{
    "Mouse Left", "Mouse Right", "Mouse Middle"};

constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> PadNames{
    "A", "B", "X", "Y", "LB", "RB", "Back", "Start", "L3", "R3",
    "D-pad Up", "D-pad Down", "D-pad Left", "D-pad Right"};

// Position is the Action value, for actionName and actionByName alike. A new action needs its name
// at the same place as in the enum; a missing name still compiles and shifts the later ones.
constexpr std::array<std::string_view, ActionCount> ActionNames{
    "moveForward", "moveBack", "moveLeft", "moveRight", "fire", "zoom", "reload", "jump",
    "crouch", "prone", "sprint", "leanLeft", "leanRight", "grenade", "selectGrenade", "melee",
    "flashlight", "nextWeapon", "previousWeapon", "holster", "fireMode", "thermal", "healthKit",
    "use", "drop", "cameraToggle", "pause"};
// clang-format on

struct DefaultBinding {
    KeyInput key;
    PadInput pad;
};

// The keys the game has always had, and a shooter's pad layout.
constexpr DefaultBinding defaultBinding(Action action) {
    constexpr PadInput NoPad{};
    switch (action) {
    case A::MoveForward:
        return {KeyInput::of(Key::W), NoPad};
    case A::MoveBack:
        return {KeyInput::of(Key::S), NoPad};
    case A::MoveLeft:
        return {KeyInput::of(Key::A), NoPad};
    case A::MoveRight:
        return {KeyInput::of(Key::D), NoPad};
    case A::Fire:
        return {KeyInput::of(MouseButton::Left), PadInput::ofTrigger(GamepadAxis::RightTrigger)};
    case A::Zoom:
        return {KeyInput::of(MouseButton::Right), PadInput::ofTrigger(GamepadAxis::LeftTrigger)};
    case A::Reload:
        return {KeyInput::of(Key::R), PadInput::of(G::X)};
    case A::Jump:
        return {KeyInput::of(Key::Space), PadInput::of(G::A)};
    case A::Crouch:
        return {KeyInput::of(Key::C), PadInput::of(G::B)};
    case A::Prone:
        return {KeyInput::of(Key::Z), NoPad};
    case A::Sprint:
        return {KeyInput::of(Key::LeftShift), PadInput::of(G::LeftStick)};
    case A::LeanLeft:
        return {KeyInput::of(Key::Q), NoPad};
    case A::LeanRight:
        return {KeyInput::of(Key::E), NoPad};
    case A::Grenade:
        return {KeyInput::of(Key::G), PadInput::of(G::RightShoulder)};
    case A::SelectGrenade:
        return {KeyInput::of(Key::N), PadInput::of(G::LeftShoulder)};
    case A::Melee:
        return {KeyInput::of(Key::V), PadInput::of(G::RightStick)};
    case A::Flashlight:
        return {KeyInput::of(Key::F), NoPad};
    case A::NextWeapon:
        return {KeyInput::of(Key::Tab), PadInput::of(G::DpadRight)};
    case A::PreviousWeapon:
        // Starts with no key, so the keyboard cannot trigger it until bind() gives it one.
        return {KeyInput{}, PadInput::of(G::DpadLeft)};
    case A::Holster:
        return {KeyInput::of(Key::X), NoPad};
    case A::FireMode:
        return {KeyInput::of(Key::B), PadInput::of(G::DpadUp)};
    case A::Thermal:
        return {KeyInput::of(Key::I), NoPad};
    case A::HealthKit:
        return {KeyInput::of(Key::H), NoPad};
    case A::Use:
        return {KeyInput::of(Key::U), PadInput::of(G::Y)};
    case A::Drop:
        return {KeyInput::of(Key::Backspace), PadInput::of(G::DpadDown)};
    case A::CameraToggle:
        return {KeyInput::of(Key::P), PadInput::of(G::Back)};
    case A::Pause:
        return {KeyInput::of(Key::Escape), PadInput::of(G::Start)};
    case A::Count:
        break;
    }
    // Reached for Count: neither a key nor a pad control.
    return {};
}

// A key that goes down and up again within one frame is no longer held when the game looks; the
// pressed edge keeps that tap from being lost.
bool keyDown(Key key) {
    return Input::keyHeld(key) || Input::keyPressed(key);
}

} // namespace

std::string_view keyInputName(KeyInput input) {
    // A KeyInput carries either a mouse button or a key, with Count marking an unused mouse half,
    // so the mouse half decides which table applies.
    if (input.mouse != MouseButton::Count) return MouseNames[static_cast<size_t>(input.mouse)];
    return input.key < Key::Count ? KeyNames[static_cast<size_t>(input.key)] : std::string_view{};
}

// The reverse of keyInputName. The match is exact, so "Space" is found and "space" is not; an
// unknown name gives nullopt.
std::optional<KeyInput> keyInputByName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (size_t i = 0; i < KeyNames.size(); ++i)
        if (KeyNames[i] == name) return KeyInput::of(static_cast<Key>(i));
    for (size_t i = 0; i < MouseNames.size(); ++i)
        if (MouseNames[i] == name) return KeyInput::of(static_cast<MouseButton>(i));
    return std::nullopt;
}

std::string_view padInputName(PadInput input) {
    if (input.trigger == GamepadAxis::LeftTrigger) return "LT";
    if (input.trigger == GamepadAxis::RightTrigger) return "RT";
    // Stick axes have no name here: an input holding one falls through to its button, which
    // ofTrigger left at Count, and yields an empty view.
    return input.button < G::Count ? PadNames[static_cast<size_t>(input.button)]
                                   : std::string_view{};
}

bool reservedKey(KeyInput input) {
    const Key k = input.key;
    // Only the key half is tested, so mouse buttons are not reserved. The range test relies on
    // Digit1 to Digit9 being consecutive in Key; Digit0 stays free for binding.
    return k == Key::Escape || k == Key::F11 || k == Key::F12 ||
           (k >= Key::Digit1 && k <= Key::Digit9);
}

std::string_view KeyBindings::actionName(Action action) {
    return action == Action::Count ? std::string_view{} : ActionNames[index(action)];
}

std::optional<Action> KeyBindings::actionByName(std::string_view name) {
    const auto it = std::find(ActionNames.begin(), ActionNames.end(), name);
    if (it == ActionNames.end()) return std::nullopt;
    // The distance from the start of the table is the enum value.
    return static_cast<Action>(it - ActionNames.begin());
}

KeyInput KeyBindings::defaultKey(Action action) {
    return defaultBinding(action).key;
}

PadInput KeyBindings::pad(Action action) {
    return defaultBinding(action).pad;
}

KeyBindings::KeyBindings() {
    reset();
}

// Writes the array directly instead of going through bind(), which would refuse Pause and its
// reserved Escape.
void KeyBindings::reset() {
    for (int i = 0; i < ActionCount; ++i)
        keys_[static_cast<size_t>(i)] = defaultKey(static_cast<Action>(i));
}

std::optional<Action> KeyBindings::actionOn(KeyInput input) const {
    // Several actions can be without a key, and searching for "none" would return the first of
    // them as if it owned an input.
    if (input.none()) return std::nullopt;
    const auto it = std::find(keys_.begin(), keys_.end(), input);
    if (it == keys_.end()) return std::nullopt;
    return static_cast<Action>(it - keys_.begin());
}

// Keeps each bound input on a single action. Example from the defaults: binding Reload to F finds
// Flashlight there, moves Flashlight to R, puts Reload on F and returns done with Flashlight as
// swappedWith.
KeyBindings::Rebound KeyBindings::bind(Action action, KeyInput input) {
    if (action == Action::Count || !rebindable(action) || input.none() || reservedKey(input))
        return {};
    const std::optional<Action> holder = actionOn(input);
    // Already on this key: counts as done, with nothing swapped.
    if (holder == action) return {true, std::nullopt};
    // The holder must receive the old key before the next line overwrites it. If this action had
    // no key, the holder ends up with none: PreviousWeapon taking Tab leaves NextWeapon unbound on
    // the keyboard.
    if (holder) keys_[index(*holder)] = keys_[index(action)];
    keys_[index(action)] = input;
    return {true, holder};
}

bool KeyBindings::keyHeld(Action action) const {
    // Count is one past the end of keys_, so it must be turned away before key() indexes the
    // array.
    if (action == Action::Count) return false;
    const KeyInput k = key(action);
    if (k.mouse != MouseButton::Count)
        return Input::mouseHeld(k.mouse) || Input::mousePressed(k.mouse);
    return k.key != Key::Unknown && keyDown(k.key);
}

bool KeyBindings::padHeld(Action action) const {
    const PadInput p = pad(action);
    // Strictly more than half: a trigger at 0.5 is not held, at 0.51 it is. Count needs no guard
    // in this method because pad() returns an empty input for it.
    if (p.trigger != GamepadAxis::Count) return Input::gamepadAxis(p.trigger) > 0.5f;
    return p.button != G::Count && Input::gamepadHeld(p.button);
}

bool KeyBindings::held(Action action) const {
    return keyHeld(action) || padHeld(action);
}

bool KeyBindings::pressed(Action action) const {
    if (action == Action::Count) return false;
    const KeyInput k = key(action);
    // Picks the edge from the half of the binding in use; an action without a key gives false.
    const bool keyEdge = k.mouse != MouseButton::Count ? Input::mousePressed(k.mouse)
                         : k.key != Key::Unknown       ? Input::keyPressed(k.key)
                                                       : false;
    const PadInput p = pad(action);
    return keyEdge || (p.button != G::Count && Input::gamepadPressed(p.button));
}

} // namespace rl
