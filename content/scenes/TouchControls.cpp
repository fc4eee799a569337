#include "content/scenes/TouchControls.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/World.h"
#include "fps/TouchControls.h"
#include "state/SceneObjectsContainer.h"

namespace rl {
namespace {

void holdButton(UiBuilder& ui, GameObject& panel, const char* name, const char* label, UiBox box,
                InputSignal signal) {
    Button* button = ui.button(panel, name, label, box, {0.1f, 0.12f, 0.15f, 0.55f});
    button->gameObject().addComponent<TouchButton>()->signal = signal;
}

} // namespace

void buildTouchControls(World& world, SceneObjectsContainer& container) {
    UI& ui = container.ui;
    if (ui.playerJoystick) ui.playerJoystick->addComponent<TouchStick>();
    if (ui.playerControlsPanel) {
        UiBuilder builder(world);
        GameObject& panel = *ui.playerControlsPanel;
        holdButton(builder, panel, "btnFire", "FIRE", {Anchor::BottomRight, {-90, 150}, {130, 130}},
                   InputSignal::Fire);
        holdButton(builder, panel, "btnReload", "R", {Anchor::BottomRight, {-240, 140}, {70, 70}},
                   InputSignal::Reload);
        holdButton(builder, panel, "btnNextWeapon", ">",
                   {Anchor::BottomRight, {-90, 300}, {70, 70}}, InputSignal::Next);
    }
    if (container.player)
        if (Transform* eye = container.player->transform().find("MainCamera"))
            eye->gameObject().addComponent<PointerCapture>();
}

} // namespace rl
