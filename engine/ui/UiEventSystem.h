#pragma once
// Turns pointer and touch input into widget actions each frame: a press and release over the
// same button clicks it, dragging on a slider sets its value from the pointer's place along
// it, a click on a drop-down moves it to its next option. The keys and the gamepad move a focus
// between the widgets (UiFocus).
//
// The widget hit is the topmost one under the pointer: canvases by sort order, then the
// hierarchy in draw order (later siblings and children on top). Visible images that take
// raycasts block what lies under them.
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/Widgets.h"

namespace rl {

// The UI elements that can be drawn or hit, in draw order (bottom first).
std::vector<GameObject*> uiDrawOrder(const World& world);

class UiEventSystem : public WorldSystem {
public:
    explicit UiEventSystem(World& world) : world_(world), focus_(world, *this) {}

    void beginFrame() override { process(); }
    // Reads Input and acts on the widgets; called by beginFrame after the input is in.
    void process();

    // The selectable under a reference-canvas point, if any (nullptr when blocked or empty).
    Selectable* hit(Vec2 point) const;

    // The pointer-level operations process() uses; scenarios may call them directly.
    void pointerDown(int pointerId, Vec2 point);
    void pointerMove(int pointerId, Vec2 point);
    void pointerUp(int pointerId, Vec2 point);

    // The keyboard and gamepad focus of the menus.
    UiFocus& focus() { return focus_; }

private:
    static constexpr int MousePointer = -1;

    void processMouse();
    void processTouches();
    void drag(Slider& slider, Vec2 point) const;

    World& world_;
    std::map<int, Ref<Selectable>> pressed_; // by pointer id
    UiFocus focus_;
};

} // namespace rl
