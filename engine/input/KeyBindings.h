#pragma once
// Which key (or mouse button) and which gamepad control do each of the player's actions. The
// keys can be rebound; binding a key that another action uses swaps the two, so one key never
// does two things. The gamepad layout is fixed. Names are what the controls screen shows and
// what the settings store keeps.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/input/Input.h"

namespace rl {

enum class Action : uint8_t {
    MoveForward,
    MoveBack,
    MoveLeft,
    MoveRight,
    Fire,
    Zoom,
    Reload,
    Jump,
    Crouch,
    Prone,
    Sprint,
    LeanLeft,
    LeanRight,
    Grenade,
    SelectGrenade,
    Melee,
    Flashlight,
    NextWeapon,
    PreviousWeapon,
    Holster,
    FireMode,
    Thermal,
    HealthKit,
    Use,
    Drop,
    CameraToggle,
    Pause, // Escape and Start, always: Escape also frees the pointer, so it is never rebound
    Count
};

inline constexpr int ActionCount = static_cast<int>(Action::Count);

// A keyboard key or a mouse button.
struct KeyInput {
    Key key = Key::Unknown;
    MouseButton mouse = MouseButton::Count;

    static constexpr KeyInput of(Key k) { return {k, MouseButton::Count}; }
    static constexpr KeyInput of(MouseButton b) { return {Key::Unknown, b}; }
    bool none() const { return key == Key::Unknown && mouse == MouseButton::Count; }
    bool operator==(const KeyInput&) const = default;
};

// A gamepad button or a trigger (pulled past half way), or nothing.
struct PadInput {
    GamepadButton button = GamepadButton::Count;
    GamepadAxis trigger = GamepadAxis::Count;

    static constexpr PadInput of(GamepadButton b) { return {b, GamepadAxis::Count}; }
    static constexpr PadInput ofTrigger(GamepadAxis t) { return {GamepadButton::Count, t}; }
    bool none() const { return button == GamepadButton::Count && trigger == GamepadAxis::Count; }
    bool operator==(const PadInput&) const = default;
};

// "Left Shift", "Mouse Left", "F"; empty for none.
std::string_view keyInputName(KeyInput input);
std::optional<KeyInput> keyInputByName(std::string_view name);
// "A", "RT", "Start"; empty for none.
std::string_view padInputName(PadInput input);
// Keys the game keeps for itself: Escape (pause, free the pointer), the weapon slots 1 to 9,
// F11 (fullscreen) and F12 (screenshot).
bool reservedKey(KeyInput input);

class KeyBindings {
public:
    // "moveForward", "fire", "healthKit"...: the saved key is "bind." plus this.
    static std::string_view actionName(Action action);
    static std::optional<Action> actionByName(std::string_view name);
    static bool rebindable(Action action) { return action != Action::Pause; }

    static KeyInput defaultKey(Action action);
    static PadInput pad(Action action);

    KeyBindings();

    KeyInput key(Action action) const { return keys_[index(action)]; }
    // The action the key does, if any.
    std::optional<Action> actionOn(KeyInput input) const;

    struct Rebound {
        bool done = false;                 // false for a reserved key or a fixed action
        std::optional<Action> swappedWith; // the action that had the key, now on the old one
    };
    // Gives the action the key. An action that had it takes this action's old key instead.
    Rebound bind(Action action, KeyInput input);
    void reset();

    // Read from Input this frame: the key down (or tapped within the frame), the pad control
    // held. Mouse buttons count as they are, captured or not.
    bool held(Action action) const;
    bool pressed(Action action) const;
    bool keyHeld(Action action) const;
    bool padHeld(Action action) const;

private:
    static constexpr size_t index(Action a) { return static_cast<size_t>(a); }
    std::array<KeyInput, ActionCount> keys_{};
};

} // namespace rl
