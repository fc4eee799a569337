#pragma once
// What the player is pressing, as of this frame. The window backend writes it each frame;
// headless runs, scenarios and tests write it directly. Game code only reads it.
//
// "Held" is the current state; "pressed"/"released" are edges since the last beginFrame().
// Pointer positions are in reference-canvas pixels (1280x720, origin bottom-left).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace rl {

// clang-format off
enum class Key : uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

enum class MouseButton : uint8_t { Left, Right, Middle, Count };

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position{0.0f};
    Vec2 delta{0.0f}; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class GamepadButton : uint8_t {
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

class Input {
public:
    // Reading
    static bool keyHeld(Key key);
    static bool keyPressed(Key key);
    static bool keyReleased(Key key);
    static bool anyKeyPressed();

    static bool mouseHeld(MouseButton button);
    static bool mousePressed(MouseButton button);
    static bool mouseReleased(MouseButton button);
    static Vec2 mouseDelta();   // window pixels moved this frame (x right, y up)
    static float scrollDelta(); // wheel notches this frame, positive away from the player
    static Vec2 pointerPosition();
    // Where the pointer was when the button last went down / up.
    static Vec2 mousePressPosition(MouseButton button);
    static Vec2 mouseReleasePosition(MouseButton button);
    // Whether the pointer was captured (mouse-look mode) when the button last went down: the
    // click that captures it is not a shot.
    static bool mousePressWasCaptured(MouseButton button);

    static const std::vector<Touch>& touches();
    static const Touch* touch(int id);

    static bool gamepadConnected();
    static float gamepadAxis(GamepadAxis axis); // sticks -1..1 (y up), triggers 0..1
    static bool gamepadHeld(GamepadButton button);
    static bool gamepadPressed(GamepadButton button);

    // The pad's motors (each 0..1) for that long: the game asks, the backend plays the
    // strongest request of the frame where the pad has motors.
    struct Rumble {
        float low = 0.0f;
        float high = 0.0f;
        float seconds = 0.0f;
    };
    static void requestRumble(const Rumble& rumble);
    // The request since the last call, once.
    static std::optional<Rumble> takeRumble();

    // Mouse-look mode: pointer hidden and captured, only deltas. The backend applies it.
    static bool relativeMouseMode();
    static void setRelativeMouseMode(bool on);

    // Writing (backend, scenarios, tests)
    static void beginFrame(); // clears this frame's edges and deltas; ends finished touches
    static void reset();      // everything released, no gamepad, no touches
    static void setKey(Key key, bool down);
    static void setMouseButton(MouseButton button, bool down);
    static void addMouseDelta(Vec2 delta);
    static void addScroll(float notches);
    static void setPointerPosition(Vec2 position);
    // Began for a new id, Moved/Stationary/Ended/Canceled for a known one.
    static void setTouch(int id, Vec2 position, TouchPhase phase);
    static void setGamepadConnected(bool connected);
    static void setGamepadAxis(GamepadAxis axis, float value);
    static void setGamepadButton(GamepadButton button, bool down);
};

} // namespace rl
