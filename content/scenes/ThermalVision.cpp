/*
 * Puts together thermal vision for the player: two camera effects, a camera-side switch with an
 * overlay, a controller, and a button with a meter. A press on the button goes to the controller,
 * which holds pointers to the effects, the switch, the meter and the sounds. The effects start at
 * zero strength and the switch starts disabled, so the view is unchanged at first. The camera is
 * looked up before anything is created, and without it nothing is built.
 */
#include "content/scenes/ThermalVision.h"

#include "content/scenes/UiBuilder.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ImageEffects.h"
#include "fps/GameLayers.h"
#include "fps/TouchControls.h"
#include "state/SceneObjectsContainer.h"
#include "weapons/CameraEffect.h"
#include "weapons/ThermalController.h"

namespace rl {
namespace {

constexpr Colour Shade{0.05f, 0.07f, 0.09f, 0.55f};
constexpr Colour Hot{1.0f, 0.55f, 0.15f, 1.0f};
// The scene turns a cold, dark blue; only the characters' thermal looks glow over it.
constexpr float SceneGrey = 1.0f;
constexpr Colour ColdTint{0.35f, 0.55f, 0.85f, 1.0f};
// Used twice: it places the group, and the pointer's position is worked out from it, so moving the
// group takes the pointer along.
const UiBox ThermalGroup{Anchor::Left, {24, 60}, {150, 78}};

// The night-vision overlay: a dark frame round the view and its label, under the HUD.
GameObject* buildOverlay(UiBuilder& ui) {
    GameObject* canvas = ui.canvas("ThermalCanvas", -1);
    GameObject* overlay =
        ui.panel(*canvas, "thermalOverlay", {Anchor::Stretch, {0, 0}, {0, 0}}, {0, 0, 0, 0}, false);
    const Colour frame{0.0f, 0.02f, 0.06f, 0.55f};
    // The bars fit a 1280 by 720 layout and cross in the corners, where two layers of 0.55 opacity
    // add up to about 0.8. They ignore raycasts so that touches reach the controls.
    for (const UiBox& edge :
         {UiBox{Anchor::Top, {0, 0}, {1280, 36}}, UiBox{Anchor::Bottom, {0, 0}, {1280, 36}},
          UiBox{Anchor::Left, {0, 0}, {36, 720}}, UiBox{Anchor::Right, {0, 0}, {36, 720}}})
        ui.image(*overlay, "thermalFrame", edge, frame)->raycastTarget = false;
    ui.label(*overlay, "thermalLabel", "hud.thermal", {Anchor::Bottom, {0, 44}, {240, 30}}, 20,
             Hot);
    return overlay;
}

// The button with its meter below it, among the player's controls; the level's pointer to it
// sits beside it.
void buildButton(UiBuilder& ui, SceneObjectsContainer& container, ThermalController& thermal) {
    // Without the panel the controller still exists, but it has no button and no meter image.
    GameObject* controls = container.ui.playerControlsPanel.get();
    if (!controls) {
        Log::error("ThermalVision: the mission screen has no playerControlsPanel");
        return;
    }
    GameObject* group = ui.panel(*controls, "thermalGroup", ThermalGroup);
    Button* button = ui.labelledButton(*group, "btnThermal", "hud.thermal",
                                       {Anchor::Top, {0, 0}, {150, 56}}, Shade);
    button->gameObject().addComponent<ButtonKey>()->action = Action::Thermal; // I by default
    ui.keyHint(*button, Action::Thermal);
    // The button holds a checked reference, so a click after the controller is gone does nothing.
    button->onClick.add([ref = Ref<ThermalController>(&thermal)] {
        if (ref) ref->IsThermalBtn();
    });
    ui.image(*group, "thermalMeterBack", {Anchor::Bottom, {0, 0}, {150, 12}}, Shade)
        ->raycastTarget = false;
    // Inset in its 150 by 12 backing: 3 units free at the left and right, 2 above and below.
    Image* meter = ui.image(*group, "thermalImage", {Anchor::Bottom, {0, 2}, {144, 8}}, Hot);
    meter->fillMethod = FillMethod::Horizontal;
    meter->raycastTarget = false;
    thermal.thermalImage = meter;
    if (GameObject* pointer = container.ui.thermalPointerImage.get())
        if (auto* rect = pointer->getComponent<UiRect>()) {
            // Anchors and pivot share the panel's middle left, so the position below runs from
            // that point to the pointer's own left edge.
            rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0.5f};
            // With the group at 24 and 150 wide, x is 24 + 150 + 12 = 186, a gap of 12 to the
            // group's right edge; y is 60 + 10 = 70.
            rect->anchoredPosition = ThermalGroup.position + Vec2(ThermalGroup.size.x + 12, 10);
        }
}

} // namespace

void buildThermalVision(World& world, SceneObjectsContainer& container) {
    GameObject* player = container.player.get();
    Transform* eye = player ? player->transform().find("MainCamera") : nullptr;
    if (!eye) {
        Log::error("ThermalVision: the player needs a \"MainCamera\" child");
        return;
    }
    GameObject& camera = eye->gameObject();
    auto* invert = camera.addComponent<ColorInvertFilter>();
    invert->fade = 0.0f;
    invert->grey = SceneGrey;
    invert->tint = ColdTint;
    auto* through = camera.addComponent<SeeThroughEffect>();
    through->transparency = 0.0f;
    // Limits the see-through effect to the layer of the characters.
    through->layers = layerMask(GameLayer::Characters);

    UiBuilder ui(world);
    auto* vision = camera.addComponent<CameraEffect>();
    vision->nightVision = buildOverlay(ui);
    vision->m_Enable = false; // until the controller switches it on

    GameObject* object = world.createObject("ThermalVision");
    auto* thermal = object->addComponent<ThermalController>();
    thermal->cameraEffect = invert;
    thermal->seeThrough = through;
    thermal->visionSwitch = vision;
    auto* speaker = object->addComponent<AudioSource>();
    speaker->spatialBlend = 0.0f;
    thermal->source = speaker;
    thermal->soundVisionOn = sounds::thermalOn();
    thermal->soundVisionOf = sounds::thermalOff();
    // Comes after the controller is set up, because the click handler refers to it and the meter
    // is stored in it.
    buildButton(ui, container, *thermal);
}

} // namespace rl
