#pragma once
// User-interface widgets as plain data components. Game code sets their fields; the renderer
// draws them in window mode; headless code and tests press buttons by name.
// Layout is in a 1280x720 reference canvas: each widget's rectangle is anchored to its parent's.
#include <string>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace rl {

inline constexpr Vec2 UiReferenceSize{1280.0f, 720.0f};

class World;
// The canvas of a world's screens: always UiReferenceSize.y high, and as wide as the window's
// shape makes it (the window sets it; 1280 until then), so widgets keep their shape and the
// anchors keep them apart from 4:3 to 21:9.
Vec2 uiCanvasSize(const World& world);
void setUiCanvasSize(const World& world, Vec2 size);
// The canvas for a window of that many pixels.
Vec2 uiCanvasSizeFor(int width, int height);

// Where a widget sits: anchors (0..1 of the parent), pivot, offset and size in reference pixels.
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    struct Box {
        Vec2 min, max; // reference pixels, origin bottom-left
    };
    // The rectangle on the reference canvas, through the parents' rectangles.
    Box canvasBox() const;
    void stretchToParent() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

// The root of a screen-space UI; higher sort orders draw on top.
class Canvas : public Component {
public:
    int sortOrder = 0;
};

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    std::string text; // what is shown
    // When set, `text` is written from the string tables (engine/ui/Localization.h).
    std::string key;
    float fontSize = 24.0f;
    Colour colour;
    TextAlign align = TextAlign::Center;
    bool worldSpace = false; // a 3-D text on an object, such as the bomb's screen
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
public:
    Colour colour;
    std::string sprite; // named sprite; empty draws a plain rectangle
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool raycastTarget = true;
};

class Selectable : public Component {
public:
    bool interactable = true;
    // Enabled, active in hierarchy and interactable: what a player can press.
    bool isPressable() const { return interactable && isActiveAndEnabled(); }
};

class Button : public Selectable {
public:
    Event<> onClick;
    // Runs the handlers when the button can be pressed; false otherwise.
    bool press();
};

enum class SliderDirection { LeftToRight, BottomToTop };

class Slider : public Selectable {
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v); // clamps; raises onValueChanged on change
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    // Where along the slider a point of its box lies, 0 at the minimum end, 1 at the maximum.
    float positionAlong(Vec2 point, Vec2 boxMin, Vec2 boxMax) const;

private:
    float clampValue(float v) const;
    float value_ = 0.0f;
};

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    std::vector<std::string> optionKeys; // when set, `options` come from the string tables
    Event<int> onValueChanged;

    int value() const { return value_; }
    void setValue(int v); // clamps to the options; raises onValueChanged on change
    void setValueWithoutNotify(int v) { value_ = v; }

private:
    int value_ = 0;
};

class World;
// The pressable button with that name, if any.
Button* findPressableButton(World& world, std::string_view name);

} // namespace rl
