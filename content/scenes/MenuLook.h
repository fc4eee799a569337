#pragma once
// The menu screens' one look: their palette, the card buttons and the dialogs they open.
#include <string>

#include "content/scenes/UiBuilder.h"
#include "menus/ImageLook.h"

namespace rl::menu_look {

inline constexpr Colour Dim{0, 0, 0, 0.55f}; // under a dialog
inline constexpr Colour Card{0.07f, 0.09f, 0.11f, 0.94f};
inline constexpr Colour Gold{1.0f, 0.78f, 0.28f, 1};
inline constexpr Colour Ink{0.93f, 0.94f, 0.92f, 1};
inline constexpr Colour Muted{0.72f, 0.77f, 0.76f, 1};
inline constexpr Colour CardButton{0.20f, 0.24f, 0.27f, 1};
inline constexpr Colour DangerButton{0.55f, 0.16f, 0.13f, 1};
inline constexpr Colour BackButton{0.80f, 0.56f, 0.14f, 1};
// A choice button as it reads chosen and not.
inline const ImageLook NotChosen{"", CardButton};
inline const ImageLook Chosen{"chosen", {0.16f, 0.52f, 0.44f, 1}};

// A button on a card, its words sized to its height.
Button* cardButton(UiBuilder& ui, GameObject& parent, const std::string& name,
                   const std::string& key, UiBox box, Colour colour = CardButton);

struct Dialog {
    GameObject* panel; // the whole screen, dimmed; shown and hidden
    GameObject* card;  // what the dialog holds
};
Dialog dialog(UiBuilder& ui, GameObject& parent, const std::string& name, Vec2 size);

// A settings row's caption, on the card's left.
void rowCaption(UiBuilder& ui, GameObject& card, const std::string& name, const std::string& key,
                float y);

} // namespace rl::menu_look
