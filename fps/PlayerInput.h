#pragma once
// The player's input signals, read once per frame from the keyboard, mouse and gamepad.
// Scenarios, tests and on-screen buttons can hold or release any signal in place of the
// devices. Look and fire are ignored while the game shows the mission briefing (PlayConditions).
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/KeyBindings.h"

namespace rl {

class World;

// The player's control choices in a world: key bindings, invert look and the field of view.
// The game loads the saved ones as it starts (menus/ControlSettings); otherwise the defaults.
struct PlayerControls {
    static constexpr float DefaultFieldOfView = 65.0f;
    KeyBindings bindings;
    bool invertLook = false;
    float fieldOfView = DefaultFieldOfView;

    static PlayerControls& of(World& world);
};

// How the sticks answer: nothing inside the dead zone, the rest of the throw raised to a power
// so a small tilt aims finely, and a look stick held near full tilt speeding up over a moment.
struct StickResponse {
    float deadZone = 0.15f;   // of the throw
    float exponent = 2.0f;    // of the look stick's throw beyond the dead zone
    float fullTilt = 0.9f;    // the throw from which the turn speeds up
    float boost = 1.8f;       // the most it speeds up by
    float rampSeconds = 0.5f; // how long a held full tilt takes to reach the boost

    // The stick's direction with its shaped length (0..1).
    Vec2 shape(Vec2 raw, float power) const;
};

enum class InputSignal {
    Fire,
    Zoom,
    Reload,
    Melee,
    Grenade,       // held: the off-hand throw
    SelectGrenade, // pressed: choose and show the next grenade
    Use,
    Next,
    Previous,
    Drop,
    Holster,
    Key1,
    Key2,
    Key3,
    Key4,
    Key5,
    Key6,
    Key7,
    Key8,
    Key9,
    FireMode,
    Flashlight,
    CameraToggle,
    Jump,
    Crouch,
    Prone,
    Sprint,
    LeanLeft,
    LeanRight,
    Count
};

class PlayerInput : public Component {
public:
    // Movement (x right, y forward) and look (x right, y up) this frame.
    Vec2 moveAxes{0.0f};
    Vec2 lookAxes{0.0f};
    // Mouse-wheel notches this frame, positive away from the player.
    float wheel = 0.0f;
    // The fire input held this frame.
    bool fireHold = false;
    // The zoom input held: the zoom signal, or the weapon's scope holding it.
    bool zoomHold = false;
    // Look speed applied to raw mouse pixels before the look controller's sensitivity.
    float mouseLookScale = 0.05f;
    float stickLookScale = 3.0f;
    StickResponse stick;
    // A drag on the touch look zone, per reference pixel.
    float touchLookScale = 0.06f;

    bool held(InputSignal signal) const { return held_[index(signal)]; }
    bool pressed(InputSignal signal) const { return pressed_[index(signal)]; }
    bool wheelUp() const { return wheel > 0.0f; }
    bool wheelDown() const { return wheel < 0.0f; }

    void start() override;
    void update() override;
    void onDisable() override;
    // The weapon's scope holds (or lets go of) the zoom along with the zoom signal.
    void holdZoomForScope(bool hold);

    // The signals below are held for the live world (World::current()), each world keeping
    // its own; without a live world they are dropped.
    // Holds (true) or releases (false) a signal in place of the devices until cleared.
    // Names: "fire", "zoom", "reload", "melee", "grenade", "selectGrenade", "use", "next",
    // "previous", "drop", "holster", "key1".."key9", "fireMode", "flashlight", "cameraToggle",
    // "jump", "crouch", "prone", "sprint", "leanLeft", "leanRight". False for an unknown name.
    static bool setSignal(std::string_view name, bool held);
    static void setSignal(InputSignal signal, bool held);
    // Movement axes in place of the devices (each -1..1) until cleared.
    static void setMoveOverride(std::optional<Vec2> axes);
    // The on-screen controls: held along with the devices (not in place of them).
    static void setTouchSignal(InputSignal signal, bool held);
    static void setTouchMove(Vec2 axes);
    // A drag on the look zone this frame (reference pixels, x right, y up).
    static void setTouchLook(Vec2 drag);
    static void clearOverrides();
    static std::optional<InputSignal> signalByName(std::string_view name);
    static std::string_view signalName(InputSignal signal);

    static constexpr int SignalCount = static_cast<int>(InputSignal::Count);

private:
    static constexpr size_t index(InputSignal s) { return static_cast<size_t>(s); }
    static bool deviceHeld(const KeyBindings& bindings, InputSignal signal);
    Vec2 deviceMove(const KeyBindings& bindings) const;
    Vec2 deviceLook(bool invert);
    float stickBoost(float tilt);

    bool scopeHold_ = false;
    float fullTiltSeconds_ = 0.0f;
    std::array<bool, SignalCount> held_{};
    std::array<bool, SignalCount> pressed_{};
};

} // namespace rl
