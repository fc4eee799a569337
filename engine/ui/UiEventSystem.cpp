/*
 * Turns the frame's mouse and touch state into widget actions, then lets the focus read the keys.
 * Pointer handling goes through three operations that share a map from pointer id to the widget
 * pressed: down records the hit, move drags a recorded slider, and up removes the record and acts
 * if the same widget is still hit. Hit testing walks the draw order backwards, so what is drawn
 * last is asked first.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace rl {

namespace {

bool contains(const UiRect::Box& box, Vec2 p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

// A nested canvas is collected through its ancestor's children; taking it as a root too would list
// its objects twice. Its own sortOrder therefore plays no part.
bool isNestedCanvas(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return true;
    return false;
}

void collect(GameObject& object, std::vector<GameObject*>& out) {
    // An inactive object drops its whole subtree, whatever its children's own flags say.
    if (!object.activeSelf()) return;
    out.push_back(&object);
    for (Transform* child : object.transform().children())
        collect(child->gameObject(), out);
}

// Takes the pointer: a pressable widget, or a visible image that stops it.
bool takesPointer(const GameObject& object) {
    if (!object.getComponent<UiRect>()) return false;
    // Asks for enabled, not pressable: a greyed-out button still takes the pointer, so a press on
    // it does not fall through to what lies beneath.
    if (auto* s = object.getComponent<Selectable>(); s && s->isActiveAndEnabled()) return true;
    auto* image = object.getComponent<Image>();
    return image && image->isActiveAndEnabled() && image->raycastTarget && image->colour.a > 0.0f;
}

} // namespace

std::vector<GameObject*> uiDrawOrder(const World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* c : world.findObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && !isNestedCanvas(*c)) roots.push_back(c);
    // Stable, so canvases with equal sortOrder keep the order the world lists them in.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<GameObject*> order;
    for (Canvas* c : roots)
        collect(c->gameObject(), order);
    return order;
}

Selectable* UiEventSystem::hit(Vec2 point) const {
    const std::vector<GameObject*> order = uiDrawOrder(world_);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject& object = **it;
        if (!takesPointer(object) || !contains(object.getComponent<UiRect>()->canvasBox(), point))
            continue;
        // The first taker ends the search, even with nullptr. Looking up through the parents lets
        // an image inside a button count as that button, while a plain shade with no selectable
        // above it blocks.
        Selectable* s = object.getComponentInParent<Selectable>();
        return s && s->isPressable() ? s : nullptr;
    }
    return nullptr;
}

void UiEventSystem::pointerDown(int pointerId, Vec2 point) {
    Selectable* target = hit(point);
    // A miss is recorded as well: the touch then counts as known, and sliding it onto a widget
    // later does not press that widget.
    pressed_[pointerId] = target;
    if (auto* slider = dynamic_cast<Slider*>(target)) drag(*slider, point);
}

void UiEventSystem::pointerMove(int pointerId, Vec2 point) {
    auto it = pressed_.find(pointerId);
    if (it == pressed_.end()) return;
    if (auto* slider = dynamic_cast<Slider*>(it->second.get()); slider && slider->isPressable())
        drag(*slider, point);
}

void UiEventSystem::pointerUp(int pointerId, Vec2 point) {
    auto it = pressed_.find(pointerId);
    if (it == pressed_.end()) return;
    Selectable* target = it->second.get();
    // Forgotten before the release is judged, so a release elsewhere leaves no stale press behind.
    pressed_.erase(it);
    if (!target || hit(point) != target) return; // released elsewhere: no click
    if (auto* button = dynamic_cast<Button*>(target)) {
        button->press();
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(target)) {
        const int count = static_cast<int>(dropdown->options.size());
        // Wraps at the end: with 3 options, value 2 gives (2 + 1) % 3 = 0. The count check avoids
        // a modulo by zero.
        if (count > 0) dropdown->setValue((dropdown->value() + 1) % count);
    }
}

void UiEventSystem::drag(Slider& slider, Vec2 point) const {
    const UiRect* rect = slider.gameObject().getComponent<UiRect>();
    if (!rect) return;
    const UiRect::Box box = rect->canvasBox();
    const float t = slider.positionAlong(point, box.min, box.max);
    // A range of 10 to 20 with the pointer a quarter along gives 10 + 10 * 0.25 = 12.5, which
    // setValue rounds to 13 on a whole-number slider.
    slider.setValue(slider.minValue + (slider.maxValue - slider.minValue) * t);
}

void UiEventSystem::process() {
    processMouse();
    processTouches();
    focus_.process();
}

void UiEventSystem::processMouse() {
    // A captured pointer is hidden and looks around: its clicks are shots, not widget presses.
    if (Input::relativeMouseMode()) {
        // Drops a press begun before the capture, so its release afterwards finds no record and
        // clicks nothing.
        pressed_.erase(MousePointer);
        return;
    }
    // Press, hold, release in this order lets a click that starts and ends within one frame
    // complete, with each end judged at its own position.
    if (Input::mousePressed(MouseButton::Left))
        pointerDown(MousePointer, Input::mousePressPosition(MouseButton::Left));
    if (Input::mouseHeld(MouseButton::Left)) pointerMove(MousePointer, Input::pointerPosition());
    if (Input::mouseReleased(MouseButton::Left))
        pointerUp(MousePointer, Input::mouseReleasePosition(MouseButton::Left));
}

void UiEventSystem::processTouches() {
    for (const Touch& t : Input::touches()) {
        const bool known = pressed_.count(t.id) > 0;
        switch (t.phase) {
        case TouchPhase::Began:
            pointerDown(t.id, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // A touch first seen without its Began is pressed where it is now, so it can still
            // drag or click.
            if (!known) pointerDown(t.id, t.position);
            pointerMove(t.id, t.position);
            break;
        case TouchPhase::Ended:
            if (!known) pointerDown(t.id, t.position); // began and ended within one frame
            pointerUp(t.id, t.position);
            break;
        case TouchPhase::Canceled:
            pressed_.erase(t.id);
            break;
        }
    }
}

} // namespace rl
