#include "content/scenes/TouchControls.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/World.h"
#include "fps/TouchControls.h"
#include "state/SceneObjectsContainer.h"

namespace rl {
namespace {

// With `keyed`, `label` is a key of the string tables; otherwise a sign (R for reload) shown as
// it is.
void holdButton(UiBuilder& ui, GameObject& panel, const char* name, const char* label, UiBox box,
                InputSignal signal, bool keyed = false) {
    constexpr Colour Look{0.1f, 0.12f, 0.15f, 0.55f};
    Button* button = keyed ? ui.labelledButton(panel, name, label, box, Look)
                           : ui.button(panel, name, label, box, Look);
    button->gameObject().addComponent<TouchButton>()->signal = signal;
}

} // namespace

void buildTouchControls(World& world, SceneObjectsContainer& container) {
    UI& ui = container.ui;
    if (ui.playerJoystick) {
        auto* stick = ui.playerJoystick->addComponent<TouchStick>();
        if (Transform* knob = ui.playerJoystick->transform().find("playerJoystickKnob"))
            stick->knob = knob->gameObject().getComponent<UiRect>();
    }
    if (ui.playerControlsPanel) {
        // Beside the HUD's own buttons (MissionHud): the fire button at the thumb, the reload
        // button at its left; the keyboard has the mouse button and R for them.
        UiBuilder builder(world);
        GameObject& panel = *ui.playerControlsPanel;
        holdButton(builder, panel, "btnFire", "hud.fire",
                   {Anchor::BottomRight, {-80, 70}, {130, 130}}, InputSignal::Fire, true);
        holdButton(builder, panel, "btnReload", "R", {Anchor::BottomRight, {-230, 70}, {70, 70}},
                   InputSignal::Reload);
    }
    if (container.player)
        if (Transform* eye = container.player->transform().find("MainCamera"))
            eye->gameObject().addComponent<PointerCapture>();
}

} // namespace rl
