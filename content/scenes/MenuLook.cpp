/*
 * Builds the menu's shared widgets through the caller's UiBuilder and keeps no state; a dialog is
 * a dimmed full-screen panel, hidden at first, with its card centred inside.
 */
#include "content/scenes/MenuLook.h"

#include <algorithm>

namespace rl::menu_look {

Button* cardButton(UiBuilder& ui, GameObject& parent, const std::string& name,
                   const std::string& key, UiBox box, Colour colour) {
    Button* button = ui.labelledButton(parent, name, key, box, colour);
    // Text takes 45% of the height, up to 22: a button 40 high gets 18, while one of 54 would
    // reach 24.3 and stops at 22.
    button->gameObject().getComponentInChildren<Text>(true)->fontSize =
        std::min(22.0f, box.size.y * 0.45f);
    return button;
}

Dialog dialog(UiBuilder& ui, GameObject& parent, const std::string& name, Vec2 size) {
    GameObject* panel = ui.panel(parent, name, FullScreen, Dim, false);
    return {panel, ui.panel(*panel, name + "Card", {Anchor::Center, {0, 0}, size}, Card)};
}

void rowCaption(UiBuilder& ui, GameObject& card, const std::string& name, const std::string& key,
                float y) {
    ui.label(card, name, key, {Anchor::TopLeft, {40, y}, {220, 44}}, 22, Muted, TextAlign::Left);
}

} // namespace rl::menu_look
