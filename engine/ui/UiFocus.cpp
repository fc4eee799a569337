/*
 * Moves a focus between widgets by keys and gamepad and marks it with a frame of four bars. Each
 * process() call reads the input, gathers the widgets a pointer could hit at their centre, and
 * takes at most one action: go back, show or relocate the focus, confirm, step a slider, or move.
 * The focused widget and whether it shows are separate state, so hiding keeps the widget but
 * focused() reports none. A single frame object is re-parented to whichever widget has the focus.
 */
#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"

namespace rl {
namespace {

constexpr float StickPush = 0.6f;
constexpr float FrameWidth = 4.0f;
constexpr Colour FrameColour{1.0f, 0.85f, 0.25f, 1.0f};
// Sideways distance counts this much more than distance along the move.
constexpr float SidewaysWeight = 2.0f;

struct MenuNavigation {
    bool on = true;
};

// Needs a UiRect on the widget. takesFocus checks for one before a widget is listed, and process()
// moves only from a listed widget.
Vec2 centre(const Selectable& s) {
    const UiRect::Box box = s.gameObject().getComponent<UiRect>()->canvasBox();
    return (box.min + box.max) * 0.5f;
}

bool takesFocus(const Selectable& s) {
    return s.isPressable() && s.gameObject().getComponent<UiRect>() &&
           (dynamic_cast<const Button*>(&s) || dynamic_cast<const Slider*>(&s) ||
            dynamic_cast<const Dropdown*>(&s));
}

// Where both anchors agree on an axis, `size` gives the thickness; where they span 0 to 1, the bar
// stretches. Anchors {0,1} to {1,1} with size {0,4} make a full-width bar 4 high, and the pivot
// (0.5, 1) hangs it inward from the top edge.
void addBar(World& world, GameObject& frame, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
    GameObject* bar = world.createObject("focusBar", &frame.transform());
    auto* rect = bar->addComponent<UiRect>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = (anchorMin + anchorMax) * 0.5f;
    rect->sizeDelta = size;
    auto* image = bar->addComponent<Image>();
    image->colour = FrameColour;
    // Keeps the bars out of hit testing; otherwise the margin around the widget would take presses
    // and cover its neighbours.
    image->raycastTarget = false;
}

} // namespace

void setMenuNavigation(World& world, bool on) {
    world.services.local<MenuNavigation>().on = on;
}

bool menuNavigation(const World& world) {
    return world.services.local<MenuNavigation>().on;
}

Selectable* UiFocus::focused() const {
    return shown_ ? focused_.get() : nullptr;
}

void UiFocus::focus(Selectable* target) {
    focused_ = target;
    shown_ = target != nullptr;
    if (shown_)
        showFrame();
    else
        hide();
}

UiFocus::Move UiFocus::readMove() {
    struct Binding {
        Key key;
        GamepadButton pad;
        Move move;
    };
    for (const Binding& b : {Binding{Key::Up, GamepadButton::DpadUp, Move::Up},
                             Binding{Key::Down, GamepadButton::DpadDown, Move::Down},
                             Binding{Key::Left, GamepadButton::DpadLeft, Move::Left},
                             Binding{Key::Right, GamepadButton::DpadRight, Move::Right}})
        if (Input::keyPressed(b.key) || Input::gamepadPressed(b.pad)) return b.move;
    // The stick moves once per push past half way.
    const Vec2 stick{Input::gamepadAxis(GamepadAxis::LeftX),
                     Input::gamepadAxis(GamepadAxis::LeftY)};
    // The larger axis decides and a tie goes to the vertical one: a stick at (0.7, 0.65) moves
    // right, while (0.5, 0.5) is below the threshold and moves nothing.
    Move now = Move::None;
    if (std::abs(stick.x) > StickPush || std::abs(stick.y) > StickPush) {
        if (std::abs(stick.x) > std::abs(stick.y))
            now = stick.x > 0 ? Move::Right : Move::Left;
        else
            now = stick.y > 0 ? Move::Up : Move::Down;
    }
    // A held stick repeats its last direction and yields None. Centring it re-arms the same
    // direction, and swinging straight to another direction counts as a new move.
    const Move was = std::exchange(stickWas_, now);
    return now != was ? now : Move::None;
}

std::vector<Selectable*> UiFocus::reachable() const {
    std::vector<Selectable*> out;
    for (GameObject* object : uiDrawOrder(world_)) {
        auto* s = object->getComponent<Selectable>();
        // The widget must be what a pointer would hit at its own centre, which leaves out those
        // covered by a shade or another widget. takesFocus has to come first, since centre()
        // relies on its UiRect check.
        if (s && takesFocus(*s) && events_.hit(centre(*s)) == s) out.push_back(s);
    }
    return out;
}

// The first focus goes to the widget nearest the screen's top-left, where reading starts.
Selectable* UiFocus::nearestTo(const std::vector<Selectable*>& among, Vec2 point) const {
    Selectable* best = nullptr;
    // Equal distances keep the widget earlier in draw order, and an empty list gives nullptr,
    // which focus() treats as hiding.
    float bestDistance = std::numeric_limits<float>::max();
    for (Selectable* s : among)
        if (const float d = glm::length(centre(*s) - point); d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    return best;
}

// Scores each candidate by its distance along the move plus twice its sideways offset, lowest
// first. Moving right, a widget at offset (100, 0) scores 100 and beats a nearer one at (40, 40),
// which scores 40 + 2 * 40 = 120.
Selectable* UiFocus::nextFrom(const Selectable& from, Vec2 direction,
                              const std::vector<Selectable*>& among) const {
    const Vec2 origin = centre(from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : among) {
        const Vec2 d = centre(*s) - origin;
        const float along = glm::dot(d, direction);
        // Leaves out widgets behind or level with the start, such as those in the same row when
        // moving up.
        if (s == &from || along < 1.0f) continue;
        const float sideways = std::abs(d.x * direction.y - d.y * direction.x);
        if (const float score = along + SidewaysWeight * sideways; score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    return best;
}

bool UiFocus::stepSlider(Move move) {
    auto* slider = dynamic_cast<Slider*>(focused());
    if (!slider || (move != Move::Left && move != Move::Right)) return false;
    const float range = slider->maxValue - slider->minValue;
    // Whole-number sliders need a full step: on a range of 0 to 4 a tenth is 0.4, and 2.4 would
    // round back to 2.
    const float step = slider->wholeNumbers ? 1.0f : range / 10.0f;
    slider->setValue(slider->value() + (move == Move::Right ? step : -step));
    // True even at the end of the range, so left and right do not carry the focus off a slider.
    return true;
}

void UiFocus::confirm() {
    Selectable* target = focused();
    if (auto* button = dynamic_cast<Button*>(target)) {
        button->press();
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(target)) {
        const int count = static_cast<int>(dropdown->options.size());
        if (count > 0) dropdown->setValue((dropdown->value() + 1) % count);
    }
}

void UiFocus::goBack(const std::vector<Selectable*>& among) {
    // Walks from the top of the draw order down, so the uppermost reachable back button wins.
    for (auto it = among.rbegin(); it != among.rend(); ++it)
        if (auto* button = dynamic_cast<Button*>(*it);
            button && button->gameObject().getComponent<BackKeyButton>()) {
            button->press();
            return;
        }
}

void UiFocus::process() {
    if (!menuNavigation(world_)) {
        // With the memory cleared, a stick still pushed when navigation comes back on counts as a
        // new push.
        stickWas_ = Move::None;
        if (shown_) hide();
        return;
    }
    if (Input::mousePressed(MouseButton::Left) || !Input::touches().empty()) hide();
    // Read before the early return below, so that the stick's return to centre is noticed on idle
    // frames too.
    const Move move = readMove();
    const bool confirmed =
        Input::keyPressed(Key::Return) || Input::gamepadPressed(GamepadButton::A);
    const bool back = Input::keyPressed(Key::Escape) || Input::gamepadPressed(GamepadButton::B);
    const bool asked = move != Move::None || confirmed || back;
    if (!asked && !shown_) return;

    const std::vector<Selectable*> among = reachable();
    if (back) {
        goBack(among); // wherever the focus is, shown or not
        return;
    }
    const bool onScreen =
        focused_ && std::find(among.begin(), among.end(), focused_.get()) != among.end();
    // The corner has the full canvas height as its y because y grows upwards.
    if (!shown_ || !onScreen) {
        // The first key shows where the focus is, and a focus whose screen went away moves to
        // the screen now on top; keys move or press from the next one.
        focus(nearestTo(among, {0.0f, uiCanvasSize(world_).y}));
        return;
    }
    // A confirm in the same frame as a move wins, and the move is dropped.
    if (confirmed) {
        confirm();
    } else if (move != Move::None && !stepSlider(move)) {
        // Indexed by Move, so the entries must follow the enum's order: Left is 3 and picks {-1,
        // 0}.
        const Vec2 directions[] = {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}};
        if (Selectable* next = nextFrom(*focused_, directions[static_cast<int>(move)], among))
            focus(next);
    }
}

void UiFocus::showFrame() {
    Selectable* target = focused_.get();
    if (!target) return;
    if (!frame_) {
        GameObject* frame = world_.createObject("uiFocusFrame", &target->transform());
        auto* rect = frame->addComponent<UiRect>();
        rect->stretchToParent();
        // Makes the frame 8 units wider and taller than the widget, room for a 4-unit bar on
        // opposite sides.
        rect->sizeDelta = Vec2(2.0f * FrameWidth);
        addBar(world_, *frame, {0, 1}, {1, 1}, {0, FrameWidth});
        addBar(world_, *frame, {0, 0}, {1, 0}, {0, FrameWidth});
        addBar(world_, *frame, {0, 0}, {0, 1}, {FrameWidth, 0});
        addBar(world_, *frame, {1, 0}, {1, 1}, {FrameWidth, 0});
        frame_ = frame;
    }
    // As a child, the frame gets its box from the widget's own, so it fits any size without
    // copying measurements.
    frame_->transform().setParent(&target->transform(), false);
    frame_->setActive(true);
}

void UiFocus::hide() {
    shown_ = false;
    if (frame_) frame_->setActive(false);
}

} // namespace rl
