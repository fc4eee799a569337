#pragma once
// The menus without a pointer: the arrow keys, the D-pad or the left stick move a visible focus
// between the pressable widgets on top (those under a dialog's shade are out of reach), Return
// or pad A presses the focused one, and Escape or pad B presses the screen's back button (a
// button carrying BackKeyButton). Left and right change a focused slider. The focus shows once
// those inputs are used and hides at the next click or touch.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace rl {

class UiEventSystem;

// Marks the button that leaves its screen.
class BackKeyButton : public Component {};

// Off while the game plays (the pad and keys are the player's then); on by default.
void setMenuNavigation(World& world, bool on);
bool menuNavigation(const World& world);

class UiFocus {
public:
    UiFocus(World& world, const UiEventSystem& events) : world_(world), events_(events) {}

    // Reads this frame's navigation input; UiEventSystem calls it after the pointer.
    void process();
    // The focused widget, while the focus shows.
    Selectable* focused() const;
    void focus(Selectable* target);

private:
    enum class Move { None, Up, Down, Left, Right };
    Move readMove();
    std::vector<Selectable*> reachable() const;
    Selectable* nearestTo(const std::vector<Selectable*>& among, Vec2 point) const;
    Selectable* nextFrom(const Selectable& from, Vec2 direction,
                         const std::vector<Selectable*>& among) const;
    bool stepSlider(Move move);
    void confirm();
    void goBack(const std::vector<Selectable*>& among);
    void showFrame();
    void hide();

    World& world_;
    const UiEventSystem& events_;
    Ref<Selectable> focused_;
    Ref<GameObject> frame_;
    bool shown_ = false;
    Move stickWas_ = Move::None;
};

} // namespace rl
