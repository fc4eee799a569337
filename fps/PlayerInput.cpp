#include "fps/PlayerInput.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "fps/PlayConditions.h"

namespace rl {
namespace {

constexpr std::array<std::string_view, PlayerInput::SignalCount> SignalNames{
    "fire",     "zoom",  "reload",  "melee",    "grenade",  "selectGrenade", "use",          "next",
    "previous", "drop",  "holster", "key1",     "key2",     "key3",          "key4",         "key5",
    "key6",     "key7",  "key8",    "key9",     "fireMode", "flashlight",    "cameraToggle", "jump",
    "crouch",   "prone", "sprint",  "leanLeft", "leanRight"};

// What scenarios and tests hold in place of the devices.
struct Overrides {
    std::array<std::optional<bool>, PlayerInput::SignalCount> signals;
    std::optional<Vec2> move;
};

// What the on-screen controls hold this frame.
struct TouchState {
    std::array<bool, PlayerInput::SignalCount> signals{};
    Vec2 move{0.0f};
    Vec2 look{0.0f}; // a drag on the look zone this frame, reference pixels
};

// Both, kept per world so two worlds never hold each other's signals.
struct HeldInputs {
    Overrides overrides;
    TouchState touch;
};

HeldInputs& heldInputs(World& world) {
    return world.services.local<HeldInputs>();
}

// The live world's; none without a live world, and then a signal set goes nowhere.
HeldInputs* liveHeldInputs() {
    World* world = World::currentOrNull();
    return world ? &heldInputs(*world) : nullptr;
}

bool trigger(GamepadAxis axis) {
    return Input::gamepadAxis(axis) > 0.5f;
}

// Down this frame, or pressed and let go again within it (a tap shorter than a frame counts).
bool keyDown(Key key) {
    return Input::keyHeld(key) || Input::keyPressed(key);
}

// A mouse button aims and shoots only while the pointer is captured for looking, and only for
// a press made while it was: the click that captures the pointer fires nothing, and the free
// pointer's clicks belong to the on-screen widgets.
bool capturedButton(MouseButton button) {
    return Input::relativeMouseMode() && Input::mousePressWasCaptured(button) &&
           (Input::mouseHeld(button) || Input::mousePressed(button));
}

} // namespace

std::optional<InputSignal> PlayerInput::signalByName(std::string_view name) {
    for (size_t i = 0; i < SignalNames.size(); ++i)
        if (SignalNames[i] == name) return static_cast<InputSignal>(i);
    return std::nullopt;
}

std::string_view PlayerInput::signalName(InputSignal signal) {
    return signal == InputSignal::Count ? std::string_view{} : SignalNames[index(signal)];
}

bool PlayerInput::setSignal(std::string_view name, bool held) {
    const std::optional<InputSignal> signal = signalByName(name);
    if (!signal) return false;
    setSignal(*signal, held);
    return true;
}

void PlayerInput::setSignal(InputSignal signal, bool held) {
    HeldInputs* inputs = liveHeldInputs();
    if (inputs && signal != InputSignal::Count) inputs->overrides.signals[index(signal)] = held;
}

void PlayerInput::setMoveOverride(std::optional<Vec2> axes) {
    if (HeldInputs* inputs = liveHeldInputs()) inputs->overrides.move = axes;
}

void PlayerInput::clearOverrides() {
    if (HeldInputs* inputs = liveHeldInputs()) *inputs = {};
}

void PlayerInput::setTouchSignal(InputSignal signal, bool held) {
    HeldInputs* inputs = liveHeldInputs();
    if (inputs && signal != InputSignal::Count) inputs->touch.signals[index(signal)] = held;
}

void PlayerInput::setTouchLook(Vec2 drag) {
    if (HeldInputs* inputs = liveHeldInputs()) inputs->touch.look = drag;
}

void PlayerInput::setTouchMove(Vec2 axes) {
    if (HeldInputs* inputs = liveHeldInputs())
        inputs->touch.move = glm::clamp(axes, Vec2(-1.0f), Vec2(1.0f));
}

bool PlayerInput::deviceHeld(InputSignal signal) {
    using S = InputSignal;
    switch (signal) {
    case S::Fire:
        return capturedButton(MouseButton::Left) || trigger(GamepadAxis::RightTrigger);
    case S::Zoom:
        return capturedButton(MouseButton::Right) || trigger(GamepadAxis::LeftTrigger);
    case S::Reload:
        return keyDown(Key::R) || Input::gamepadHeld(GamepadButton::X);
    case S::Melee:
        return keyDown(Key::V) || Input::gamepadHeld(GamepadButton::RightStick);
    case S::Grenade:
        return keyDown(Key::G) || Input::gamepadHeld(GamepadButton::RightShoulder);
    case S::SelectGrenade:
        return keyDown(Key::N) || Input::gamepadHeld(GamepadButton::LeftShoulder);
    case S::Use:
        return keyDown(Key::U) || Input::gamepadHeld(GamepadButton::Y);
    case S::Next:
        return keyDown(Key::Tab) || Input::gamepadHeld(GamepadButton::DpadRight);
    case S::Previous:
        return Input::gamepadHeld(GamepadButton::DpadLeft);
    case S::Drop:
        return keyDown(Key::Backspace) || Input::gamepadHeld(GamepadButton::DpadDown);
    case S::Holster:
        return keyDown(Key::X);
    case S::FireMode:
        return keyDown(Key::B) || Input::gamepadHeld(GamepadButton::DpadUp);
    case S::Flashlight:
        return keyDown(Key::F);
    case S::CameraToggle:
        return keyDown(Key::P) || Input::gamepadHeld(GamepadButton::Back);
    case S::LeanLeft:
        return keyDown(Key::Q);
    case S::LeanRight:
        return keyDown(Key::E);
    case S::Jump:
        return keyDown(Key::Space) || Input::gamepadHeld(GamepadButton::A);
    case S::Crouch:
        return keyDown(Key::C) || Input::gamepadHeld(GamepadButton::B);
    case S::Prone:
        return keyDown(Key::Z);
    case S::Sprint:
        return keyDown(Key::LeftShift) || Input::gamepadHeld(GamepadButton::LeftStick);
    case S::Count:
        return false;
    default:
        break;
    }
    const int digit = static_cast<int>(signal) - static_cast<int>(S::Key1);
    return keyDown(static_cast<Key>(static_cast<int>(Key::Digit1) + digit));
}

Vec2 PlayerInput::deviceMove() {
    Vec2 axes{Input::gamepadAxis(GamepadAxis::LeftX), Input::gamepadAxis(GamepadAxis::LeftY)};
    if (keyDown(Key::D)) axes.x += 1.0f;
    if (keyDown(Key::A)) axes.x -= 1.0f;
    if (keyDown(Key::W)) axes.y += 1.0f;
    if (keyDown(Key::S)) axes.y -= 1.0f;
    return glm::clamp(axes, Vec2(-1.0f), Vec2(1.0f));
}

Vec2 PlayerInput::deviceLook() const {
    const Vec2 stick{Input::gamepadAxis(GamepadAxis::RightX),
                     Input::gamepadAxis(GamepadAxis::RightY)};
    // The free pointer only points: it turns nothing.
    const Vec2 mouse = Input::relativeMouseMode() ? Input::mouseDelta() : Vec2(0.0f);
    return mouse * mouseLookScale + stick * stickLookScale;
}

void PlayerInput::update() {
    const HeldInputs& inputs = heldInputs(world());
    const Overrides& o = inputs.overrides;
    const TouchState& touch = inputs.touch;
    const bool briefing = PlayConditions::of(world()).briefingShown();
    for (int i = 0; i < SignalCount; ++i) {
        const auto signal = static_cast<InputSignal>(i);
        const bool was = held_[index(signal)];
        bool now =
            o.signals[index(signal)].value_or(deviceHeld(signal) || touch.signals[index(signal)]);
        if (briefing && signal == InputSignal::Fire) now = false;
        held_[index(signal)] = now;
        pressed_[index(signal)] = now && !was;
    }
    moveAxes = o.move.value_or(glm::clamp(deviceMove() + touch.move, Vec2(-1.0f), Vec2(1.0f)));
    lookAxes = briefing ? Vec2(0.0f) : deviceLook() + touch.look * touchLookScale;
    wheel = Input::scrollDelta();
    fireHold = held(InputSignal::Fire);
    zoomHold = held(InputSignal::Zoom) || scopeHold_;
}

void PlayerInput::holdZoomForScope(bool hold) {
    scopeHold_ = hold;
    zoomHold = hold || held(InputSignal::Zoom);
}

} // namespace rl
