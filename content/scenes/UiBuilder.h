#pragma once
// Short-hands for laying out screens on the 1280x720 reference canvas.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Widgets.h"

namespace rl {

class World;

enum class Anchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    Stretch
};

struct UiBox {
    Anchor anchor = Anchor::Center;
    Vec2 position{0, 0}; // offset from the anchor, reference pixels (+y up)
    Vec2 size{100, 40};
};

// The whole of the parent.
inline const UiBox FullScreen{Anchor::Stretch, {0, 0}, {0, 0}};

class UiBuilder {
public:
    explicit UiBuilder(World& world) : world_(world) {}

    GameObject* canvas(const std::string& name, int sortOrder);
    // A panel draws its colour; a clear one (alpha 0) only groups what it holds.
    GameObject* panel(GameObject& parent, const std::string& name, UiBox box,
                      Colour colour = {0, 0, 0, 0}, bool active = true);
    Text* text(GameObject& parent, const std::string& name, const std::string& value, UiBox box,
               float fontSize = 24, Colour colour = {1, 1, 1, 1},
               TextAlign align = TextAlign::Center);
    Image* image(GameObject& parent, const std::string& name, UiBox box,
                 Colour colour = {1, 1, 1, 1}, bool active = true);
    Button* button(GameObject& parent, const std::string& name, const std::string& label, UiBox box,
                   Colour colour = {0.15f, 0.18f, 0.22f, 0.85f}, bool active = true);
    Slider* slider(GameObject& parent, const std::string& name, UiBox box, float min, float max,
                   float value);
    // A text and a button whose words come from the string tables by `key`
    // (engine/ui/Localization.h), so they follow the language.
    Text* label(GameObject& parent, const std::string& name, const std::string& key, UiBox box,
                float fontSize = 24, Colour colour = {1, 1, 1, 1},
                TextAlign align = TextAlign::Center);
    Button* labelledButton(GameObject& parent, const std::string& name, const std::string& key,
                           UiBox box, Colour colour = {0.15f, 0.18f, 0.22f, 0.85f},
                           bool active = true);
    // The keyboard key that presses the button, named small in its top right corner, apart from
    // its words.
    Text* keyHint(Button& button, const std::string& keyName);
    // The same for the key bound to the action when the screen is built.
    Text* keyHint(Button& button, Action action);

private:
    GameObject* widget(GameObject* parent, const std::string& name, UiBox box, bool active);
    World& world_;
};

// Marks the button Escape and the pad's B press: the one that leaves its screen or dialog.
Button* backKey(Button* button);

} // namespace rl
