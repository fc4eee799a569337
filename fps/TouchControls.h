#pragma once
// The on-screen controls of the mission screen: a movement stick and buttons held like keys.
// They answer touches, and the mouse while the pointer is free (not captured for looking).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "fps/PlayerInput.h"

namespace rl {

class UiRect;

// Follows one pointer that went down inside a widget's box until it is released.
class HeldPointer {
public:
    // Updates and returns the pointer's position while held; nothing once released.
    std::optional<Vec2> track(const UiRect& rect);
    bool held() const { return id_.has_value(); }

private:
    static constexpr int Mouse = -1;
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

// Movement from the offset of the held pointer from the stick's centre.
class TouchStick : public Component {
public:
    float deadZone = 0.1f; // of the radius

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

// Mouse look in the window: a click on the view (not on a widget) captures the pointer;
// Escape, the briefing, a pause or a held game release it. Escape also asks for the pause.
class PointerCapture : public Component {
public:
    void update() override;
    void onDisable() override;
};

} // namespace rl
