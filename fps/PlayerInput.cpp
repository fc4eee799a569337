#include "fps/PlayerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiFocus.h"
#include "fps/PlayConditions.h"
#include "fps/PlayerVitals.h"

namespace rl {
namespace {

constexpr std::array<std::string_view, PlayerInput::SignalCount> SignalNames{
    "fire",     "zoom",  "reload",  "melee",    "grenade",  "selectGrenade", "use",          "next",
    "previous", "drop",  "holster", "key1",     "key2",     "key3",          "key4",         "key5",
    "key6",     "key7",  "key8",    "key9",     "fireMode", "flashlight",    "cameraToggle", "jump",
    "crouch",   "prone", "sprint",  "leanLeft", "leanRight"};

// The bound action behind each signal; the weapon slots keep their digits.
constexpr std::array<Action, PlayerInput::SignalCount> SignalActions{
    Action::Fire,           Action::Zoom,          Action::Reload,       Action::Melee,
    Action::Grenade,        Action::SelectGrenade, Action::Use,          Action::NextWeapon,
    Action::PreviousWeapon, Action::Drop,          Action::Holster,      Action::Count,
    Action::Count,          Action::Count,         Action::Count,        Action::Count,
    Action::Count,          Action::Count,         Action::Count,        Action::Count,
    Action::FireMode,       Action::Flashlight,    Action::CameraToggle, Action::Jump,
    Action::Crouch,         Action::Prone,         Action::Sprint,       Action::LeanLeft,
    Action::LeanRight};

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

// The action's key down, or its mouse button as capturedButton takes it.
bool boundKeyHeld(const KeyBindings& bindings, Action action) {
    const KeyInput key = bindings.key(action);
    if (key.mouse != MouseButton::Count) return capturedButton(key.mouse);
    return key.key != Key::Unknown && keyDown(key.key);
}

} // namespace

PlayerControls& PlayerControls::of(World& world) {
    return world.services.local<PlayerControls>();
}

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

bool PlayerInput::deviceHeld(const KeyBindings& bindings, InputSignal signal) {
    if (signal >= InputSignal::Key1 && signal <= InputSignal::Key9) {
        const int digit = static_cast<int>(signal) - static_cast<int>(InputSignal::Key1);
        return keyDown(static_cast<Key>(static_cast<int>(Key::Digit1) + digit));
    }
    const Action action = SignalActions[index(signal)];
    return action != Action::Count && (boundKeyHeld(bindings, action) || bindings.padHeld(action));
}

Vec2 StickResponse::shape(Vec2 raw, float power) const {
    const float length = glm::length(raw);
    if (length <= deadZone) return Vec2(0.0f);
    const float throwBeyond = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
    return raw / length * std::pow(throwBeyond, power);
}

Vec2 PlayerInput::deviceMove(const KeyBindings& bindings) const {
    Vec2 axes = stick.shape(
        {Input::gamepadAxis(GamepadAxis::LeftX), Input::gamepadAxis(GamepadAxis::LeftY)}, 1.0f);
    if (boundKeyHeld(bindings, Action::MoveRight)) axes.x += 1.0f;
    if (boundKeyHeld(bindings, Action::MoveLeft)) axes.x -= 1.0f;
    if (boundKeyHeld(bindings, Action::MoveForward)) axes.y += 1.0f;
    if (boundKeyHeld(bindings, Action::MoveBack)) axes.y -= 1.0f;
    return glm::clamp(axes, Vec2(-1.0f), Vec2(1.0f));
}

float PlayerInput::stickBoost(float tilt) {
    if (tilt < stick.fullTilt) {
        fullTiltSeconds_ = 0.0f;
        return 1.0f;
    }
    fullTiltSeconds_ += world().clock.unscaledDeltaTime;
    const float ramp = std::min(fullTiltSeconds_ / std::max(stick.rampSeconds, 1e-3f), 1.0f);
    return 1.0f + (stick.boost - 1.0f) * ramp;
}

Vec2 PlayerInput::deviceLook(bool invert) {
    const Vec2 raw{Input::gamepadAxis(GamepadAxis::RightX),
                   Input::gamepadAxis(GamepadAxis::RightY)};
    const Vec2 shaped = stick.shape(raw, stick.exponent);
    // The free pointer only points: it turns nothing.
    const Vec2 mouse = Input::relativeMouseMode() ? Input::mouseDelta() : Vec2(0.0f);
    Vec2 look = mouse * mouseLookScale + shaped * stickLookScale * stickBoost(glm::length(raw));
    if (invert) look.y = -look.y;
    return look;
}

void PlayerInput::start() {
    // A hit on the player shakes the pad.
    if (auto* vitals = gameObject().getComponent<PlayerVitals>())
        vitals->damaged.add([](float, Transform*) { Input::requestRumble({0.8f, 0.5f, 0.25f}); });
}

void PlayerInput::update() {
    const PlayerControls& controls = PlayerControls::of(world());
    const HeldInputs& inputs = heldInputs(world());
    const Overrides& o = inputs.overrides;
    const TouchState& touch = inputs.touch;
    const PlayConditions& conditions = PlayConditions::of(world());
    const bool briefing = conditions.briefingShown();
    // While the player plays, the keys and the pad are theirs, not the menus'.
    setMenuNavigation(world(), briefing || conditions.paused() || world().clock.timeScale <= 0.0f);
    for (int i = 0; i < SignalCount; ++i) {
        const auto signal = static_cast<InputSignal>(i);
        const bool was = held_[index(signal)];
        bool now = o.signals[index(signal)].value_or(deviceHeld(controls.bindings, signal) ||
                                                     touch.signals[index(signal)]);
        if (briefing && signal == InputSignal::Fire) now = false;
        held_[index(signal)] = now;
        pressed_[index(signal)] = now && !was;
    }
    moveAxes = o.move.value_or(
        glm::clamp(deviceMove(controls.bindings) + touch.move, Vec2(-1.0f), Vec2(1.0f)));
    const Vec2 look = deviceLook(controls.invertLook);
    lookAxes = briefing ? Vec2(0.0f) : look + touch.look * touchLookScale;
    wheel = Input::scrollDelta();
    fireHold = held(InputSignal::Fire);
    zoomHold = held(InputSignal::Zoom) || scopeHold_;
}

void PlayerInput::onDisable() {
    setMenuNavigation(world(), true);
}

void PlayerInput::holdZoomForScope(bool hold) {
    scopeHold_ = hold;
    zoomHold = hold || held(InputSignal::Zoom);
}

} // namespace rl
