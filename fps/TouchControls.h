#pragma once
// The on-screen controls of the mission screen: a movement stick and buttons held like keys.
// They answer touches, and the mouse while the pointer is free (not captured for looking).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "fps/PlayerInput.h"

namespace rl {

class UiRect;

class Selectable;

// Follows one pointer that went down inside a widget's box until it is released. A press is
// taken only where the widget is the top one under it (`self`, or no pressable widget at all
// for a control that is not one), so a button never presses the control beneath it. A mouse
// click that goes down and up within one frame holds for that frame.
class HeldPointer {
public:
    // Updates and returns the pointer's position while held; nothing once released.
    std::optional<Vec2> track(const UiRect& rect, const Selectable* self, bool takesMouse = true);
    bool held() const { return id_.has_value(); }

private:
    static constexpr int Mouse = -1;
    bool onTop(const UiRect& rect, const Selectable* self, Vec2 point) const;
    std::optional<int> id_;
};

// Reads the on-screen controls at the input stage of the frame, before anything reads the
// player's input. Made on first use by the controls themselves.
class TouchControlSystem : public WorldSystem {
public:
    static TouchControlSystem& of(World& world);
    explicit TouchControlSystem(World& world) : world_(world) {}
    void beginFrame() override;

private:
    World& world_;
};

// Movement from the offset of the held pointer from the stick's centre; its knob follows the
// thumb.
class TouchStick : public Component {
public:
    float deadZone = 0.1f; // of the radius
    Ref<UiRect> knob;

    void onEnable() override { TouchControlSystem::of(world()); }
    void onDisable() override;
    void poll();
    Vec2 axes() const { return axes_; }

private:
    HeldPointer pointer_;
    Vec2 axes_{0.0f};
};

// A signal held while a pointer holds the button down.
class TouchButton : public Component {
public:
    InputSignal signal = InputSignal::Fire;

    void onEnable() override { TouchControlSystem::of(world()); }
    void onDisable() override;
    void poll();

private:
    HeldPointer pointer_;
};

// Touch look: a drag that begins on the view (on no widget) inside this box turns the view,
// as a touch screen's look zone does.
class TouchLookZone : public Component {
public:
    void onEnable() override { TouchControlSystem::of(world()); }
    void onDisable() override { PlayerInput::setTouchLook(Vec2(0.0f)); }
    void poll();

private:
    HeldPointer pointer_;
    std::optional<Vec2> last_;
};

// A key that presses the on-screen button on its object, while the button can be pressed, so
// every button of the mission screen can be reached from the keyboard. A button that appears
// in the frame its key was pressed waits for the next press.
class ButtonKey : public Component {
public:
    Key key = Key::Unknown;
    // When set, the action's bound key and pad button press it in place of `key`.
    Action action = Action::Count;

    void onEnable() override;
    void update() override;

private:
    uint64_t enabledFrame_ = 0;
};

// Mouse look in the window: a click on the view (not on a widget) captures the pointer;
// Escape, the briefing, a pause or a held game release it. Escape (or the pad's Start) also
// asks for the pause.
class PointerCapture : public Component {
public:
    void update() override;
    void onDisable() override;

private:
    bool playingLastFrame_ = false;
};

} // namespace rl
