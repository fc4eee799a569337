/*
 * Works out where widgets lie on the canvas and keeps slider and drop-down values in range. A box
 * is resolved from the nearest ancestor with a UiRect, or from the world's canvas size when there
 * is none. The setValue methods clamp first and raise their event only if the stored value
 * changes.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace rl {
namespace {

struct CanvasSize {
    Vec2 size = UiReferenceSize;
};

} // namespace

Vec2 uiCanvasSize(const World& world) {
    return world.services.local<CanvasSize>().size;
}

void setUiCanvasSize(const World& world, Vec2 size) {
    world.services.local<CanvasSize>().size = size;
}

Vec2 uiCanvasSizeFor(int width, int height) {
    if (width <= 0 || height <= 0) return UiReferenceSize;
    // The height stays at the reference and the width follows the aspect: a 2000 x 1000 window
    // gets a canvas twice as wide as the reference height.
    return {UiReferenceSize.y * static_cast<float>(width) / static_cast<float>(height),
            UiReferenceSize.y};
}

UiRect::Box UiRect::canvasBox() const {
    Box parent{{0, 0}, uiCanvasSize(world())};
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        if (auto* rect = p->gameObject().getComponent<UiRect>()) {
            parent = rect->canvasBox();
            break;
        }
    }
    const Vec2 parentSize = parent.max - parent.min;
    const Vec2 anchorLo = parent.min + parentSize * anchorMin;
    const Vec2 anchorHi = parent.min + parentSize * anchorMax;
    const Vec2 size = anchorHi - anchorLo + sizeDelta;
    const Vec2 anchorPivot = anchorLo + (anchorHi - anchorLo) * pivot;
    // On one axis, with a parent from 0 to 200, anchors 0 and 1, sizeDelta -20, pivot 0.5 and no
    // offset: size is 180, the anchor pivot 100, and the box runs from 10 to 190.
    const Vec2 min = anchorPivot + anchoredPosition - size * pivot;
    return {min, min + size};
}

bool Button::press() {
    if (!isPressable()) return false;
    onClick.raise();
    return true;
}

float Slider::clampValue(float v) const {
    // Ordering the bounds lets a slider run backwards, say from 10 to 0; std::clamp needs low <=
    // high.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    // Also stops a listener that writes the same value back from raising the event again.
    if (v == value_) return;
    value_ = v;
    onValueChanged.raise(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

float Slider::positionAlong(Vec2 point, Vec2 boxMin, Vec2 boxMax) const {
    const int axis = direction == SliderDirection::LeftToRight ? 0 : 1;
    const float length = boxMax[axis] - boxMin[axis];
    // A box from 100 to 300 with the point at 150 gives 0.25; an empty box gives 0 instead of
    // dividing by zero.
    return length > 0.0f ? std::clamp((point[axis] - boxMin[axis]) / length, 0.0f, 1.0f) : 0.0f;
}

void Dropdown::setValue(int v) {
    // With no options the upper bound would be -1; the inner max makes it 0, so the value becomes
    // 0.
    v = std::clamp(v, 0, std::max(0, static_cast<int>(options.size()) - 1));
    if (v == value_) return;
    value_ = v;
    onValueChanged.raise(value_);
}

Button* findPressableButton(World& world, std::string_view name) {
    // Passes over buttons that cannot be pressed, so a pressable one with the same name is still
    // found.
    for (Button* b : world.findObjectsOfType<Button>())
        if (b->gameObject().name == name && b->isPressable()) return b;
    return nullptr;
}

} // namespace rl
