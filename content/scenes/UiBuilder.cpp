/*
 * Builds screens out of game objects with a UiRect and the drawing or input components on top.
 * Every object made here comes from widget(), which turns a UiBox into anchors, pivot, offset and
 * size; the other methods add a Canvas, Image, Text, Button or Slider to it. The localized
 * variants first make the plain widget with empty words and then attach a string key. Parents must
 * exist before their children, since each call takes the parent and returns the new object or
 * component.
 */
#include "content/scenes/UiBuilder.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiFocus.h"
#include "fps/PlayerInput.h"

namespace rl {
namespace {

// Fractions of the parent's box with y going up, so the top edge is 1 and the bottom edge 0.
// widget() handles Stretch before calling this; its case here only keeps the switch complete.
Vec2 anchorPoint(Anchor a) {
    switch (a) {
    case Anchor::TopLeft:
        return {0, 1};
    case Anchor::Top:
        return {0.5f, 1};
    case Anchor::TopRight:
        return {1, 1};
    case Anchor::Left:
        return {0, 0.5f};
    case Anchor::Center:
        return {0.5f, 0.5f};
    case Anchor::Right:
        return {1, 0.5f};
    case Anchor::BottomLeft:
        return {0, 0};
    case Anchor::Bottom:
        return {0.5f, 0};
    case Anchor::BottomRight:
        return {1, 0};
    case Anchor::Stretch:
        return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}

// A caption as big as the button allows: nearly half its height, and narrow enough to stay
// inside it (a glyph of DejaVu Sans is at most about 0.62 of the font size wide).
float captionSize(const std::string& label, Vec2 box) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so an accented letter of
    // two bytes counts as one glyph.
    size_t glyphs = 0;
    for (unsigned char c : label)
        glyphs += (c & 0xC0) != 0x80; // counts code points, not bytes
    // The 12 pixels are a margin shared by both sides, and counting at least one glyph avoids
    // dividing by zero. For 12 letters in a 100 by 40 box this gives 88 / 7.44, about 11.8, which
    // beats the 18 that the height would allow.
    const float fitsWidth =
        (box.x - 12.0f) / (0.62f * static_cast<float>(std::max<size_t>(glyphs, 1)));
    return std::max(8.0f, std::min(box.y * 0.45f, fitsWidth));
}

} // namespace

GameObject* UiBuilder::widget(GameObject* parent, const std::string& name, UiBox box, bool active) {
    GameObject* object = world_.createObject(name, parent ? &parent->transform() : nullptr, active);
    auto* rect = object->addComponent<UiRect>();
    if (box.anchor == Anchor::Stretch) {
        rect->stretchToParent();
        rect->sizeDelta = box.size; // grows (or, negative, insets) the parent's box
        rect->anchoredPosition = box.position;
        return object;
    }
    const Vec2 p = anchorPoint(box.anchor);
    // The pivot equals the anchor, so the offset is measured between matching corners: TopRight
    // with {-4, -2} puts the widget's own top right corner 4 left of and 2 below its parent's.
    rect->anchorMin = rect->anchorMax = rect->pivot = p;
    rect->anchoredPosition = box.position;
    rect->sizeDelta = box.size;
    return object;
}

GameObject* UiBuilder::canvas(const std::string& name, int sortOrder) {
    GameObject* object = widget(nullptr, name, {Anchor::Stretch, {0, 0}, {0, 0}}, true);
    object->addComponent<Canvas>()->sortOrder = sortOrder;
    return object;
}

GameObject* UiBuilder::panel(GameObject& parent, const std::string& name, UiBox box, Colour colour,
                             bool active) {
    GameObject* object = widget(&parent, name, box, active);
    // With alpha 0 no Image is added at all, so code that looks for one on a grouping panel must
    // expect none.
    if (colour.a > 0) object->addComponent<Image>()->colour = colour;
    return object;
}

Text* UiBuilder::text(GameObject& parent, const std::string& name, const std::string& value,
                      UiBox box, float fontSize, Colour colour, TextAlign align) {
    auto* t = widget(&parent, name, box, true)->addComponent<Text>();
    t->text = value;
    t->fontSize = fontSize;
    t->colour = colour;
    t->align = align;
    return t;
}

Image* UiBuilder::image(GameObject& parent, const std::string& name, UiBox box, Colour colour,
                        bool active) {
    auto* i = widget(&parent, name, box, active)->addComponent<Image>();
    i->colour = colour;
    return i;
}

Button* UiBuilder::button(GameObject& parent, const std::string& name, const std::string& label,
                          UiBox box, Colour colour, bool active) {
    GameObject* object = widget(&parent, name, box, active);
    object->addComponent<Image>()->colour = colour;
    auto* b = object->addComponent<Button>();
    // The caption is a child filling the button, and its size is fixed here from the words given
    // now. An empty label makes no child, which labelledButton() relies on to add its own under
    // the same name.
    if (!label.empty())
        text(*object, name + "Label", label, {Anchor::Stretch, {0, 0}, {0, 0}},
             captionSize(label, box.size));
    return b;
}

Slider* UiBuilder::slider(GameObject& parent, const std::string& name, UiBox box, float min,
                          float max, float value) {
    GameObject* object = widget(&parent, name, box, true);
    object->addComponent<Image>()->colour = {0.1f, 0.1f, 0.1f, 0.6f};
    auto* s = object->addComponent<Slider>();
    s->minValue = min;
    s->maxValue = max;
    // Set after the range and without notifying, so the starting value is not reported as a
    // change.
    s->setValueWithoutNotify(value);
    return s;
}

Text* UiBuilder::label(GameObject& parent, const std::string& name, const std::string& key,
                       UiBox box, float fontSize, Colour colour, TextAlign align) {
    return &localize(*text(parent, name, "", box, fontSize, colour, align), key);
}

Button* UiBuilder::labelledButton(GameObject& parent, const std::string& name,
                                  const std::string& key, UiBox box, Colour colour, bool active) {
    Button* b = button(parent, name, "", box, colour, active);
    // Sized from the height alone, because only the key is known here and the words change with
    // the language. A long translation is therefore not shrunk to the width as captionSize() would
    // do.
    label(b->gameObject(), name + "Label", key, {Anchor::Stretch, {0, 0}, {0, 0}},
          box.size.y * 0.45f);
    return b;
}

Text* UiBuilder::keyHint(Button& button, const std::string& keyName) {
    GameObject& object = button.gameObject();
    // Right-aligned in a wide box: a long key name grows to the left.
    return text(object, object.name + "Key", keyName, {Anchor::TopRight, {-4, -2}, {120, 18}}, 14,
                {1, 1, 1, 0.7f}, TextAlign::Right);
}

Text* UiBuilder::keyHint(Button& button, Action action) {
    const KeyBindings& bindings = PlayerControls::of(world_).bindings;
    return keyHint(button, std::string(keyInputName(bindings.key(action))));
}

// Returns the button it was given, so the call can be wrapped round the one that creates it.
Button* backKey(Button* button) {
    button->gameObject().addComponent<BackKeyButton>();
    return button;
}

} // namespace rl
