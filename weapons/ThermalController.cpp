/*
 * Drains the thermal budget while the look is switched on and drives the camera effects from what
 * is left. The button only flips isClick and plays a sound; update() does the draining and sets
 * the effects every frame, so a press shows at the next update.
 */
#include "weapons/ThermalController.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/render/ImageEffects.h"
#include "engine/ui/Widgets.h"
#include "state/SceneObjectsContainer.h"
#include "weapons/CameraEffect.h"

namespace rl {

void ThermalController::onCreate() {
    expose("IsThermalBtn", [this] { IsThermalBtn(); });
}

void ThermalController::start() {
    isClick = false;
    currentThermalAmount = totalThermalAmount;
}

// The image's fill takes precedence over the stored seconds, so with an image assigned it decides
// whether energy is left. Without one the ratio is computed, and a total of zero or less reads as
// empty.
float ThermalController::meter() const {
    const Image* image = thermalImage.get();
    if (image) return image->fillAmount;
    return totalThermalAmount > 0.0f ? currentThermalAmount / totalThermalAmount : 0.0f;
}

bool ThermalController::active() const {
    return isClick && meter() > 0.0f;
}

// An empty meter ignores the button altogether, so isClick can stay true after the energy has run
// out; active() is the test to use.
void ThermalController::IsThermalBtn() {
    if (meter() <= 0.0f) return;
    if (isClick) {
        play(soundVisionOf);
        isClick = false;
        return;
    }
    isClick = true;
    play(soundVisionOn);
    stepZoom();
}

void ThermalController::play(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* speaker = source.get();
    if (speaker && clip) speaker->playOneShot(clip);
}

void ThermalController::stepZoom() {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    Slider* zoom = container ? container->ui.zoomSlider.get() : nullptr;
    // Only a slider standing exactly on the first step moves; a player already zoomed to another
    // value keeps it.
    if (zoom && zoom->value() == ZoomStepFrom) zoom->setValue(ZoomStepTo);
}

// The energy never goes below nothing, so the meter reads empty rather than negative; the
// frame that empties it switches the look off.
void ThermalController::update() {
    if (active()) {
        // With 4 of 10 seconds left the fill becomes 0.4.
        currentThermalAmount = std::max(0.0f, currentThermalAmount - world().clock.deltaTime);
        if (Image* image = thermalImage.get())
            image->fillAmount =
                totalThermalAmount > 0.0f ? currentThermalAmount / totalThermalAmount : 0.0f;
    }
    // Asked again after draining, because this frame may have used up the last energy.
    const bool on = active();
    blendEffects(on ? 1.0f : 0.0f);
    if (CameraEffect* vision = visionSwitch.get()) vision->m_Enable = on;
}

// update() no longer runs once disabled, so the effects are cleared here. isClick is kept, and the
// look returns on enabling if energy remains.
void ThermalController::onDisable() {
    blendEffects(0.0f);
    if (CameraEffect* vision = visionSwitch.get()) vision->m_Enable = false;
}

void ThermalController::blendEffects(float amount) {
    if (ColorInvertFilter* filter = cameraEffect.get()) filter->fade = amount;
    if (SeeThroughEffect* through = seeThrough.get()) through->transparency = amount;
}

void ThermalController::registerValues() {
    FieldTable<ThermalController>()
        .field("isClick", &ThermalController::isClick)
        .field("currentThermalAmount", &ThermalController::currentThermalAmount)
        .field("totalThermalAmount", &ThermalController::totalThermalAmount)
        .computed("active", [](ThermalController& t) { return t.active(); })
        .registerAs("ThermalController");
}

} // namespace rl
