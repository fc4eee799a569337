/*
 * Tests the pointer against this object's box on each update and recolours the text when the
 * answer changes.
 */
#include "menus/ChangeColorText.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace rl {

void ChangeColorText::update() {
    const bool over = pointerOver();
    // Writing only on a change leaves a colour set elsewhere alone until the pointer next crosses
    // the edge.
    if (over == over_) return;
    over_ = over;
    if (t) t->colour = over ? Over : Away;
}

// Hidden with its screen, it is no longer under the pointer.
void ChangeColorText::onDisable() {
    if (over_ && t) t->colour = Away;
    over_ = false;
}

bool ChangeColorText::pointerOver() const {
    const UiRect* rect = gameObject().getComponent<UiRect>();
    if (!rect) return false;
    const UiRect::Box box = rect->canvasBox();
    const Vec2 p = Input::pointerPosition();
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

} // namespace rl
