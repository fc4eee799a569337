/*
 * Derives the overlay's visibility on each update from the briefing flag and the camera's filter,
 * then moves the sweep line while the overlay is shown.
 */
#include "mission/ReconOverlay.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/ImageEffects.h"
#include "engine/ui/Widgets.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"

namespace rl {

bool ReconOverlay::reconViewShown() {
    const SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    const ColorInvertFilter* filter =
        container ? container->objectiveCameraFilterScript.get() : nullptr;
    return GlobalConstant::isObjectivePannel && filter && filter->isActiveAndEnabled() &&
           filter->fade > 0.0f;
}

void ReconOverlay::update() {
    const bool shown = reconViewShown();
    if (frame && frame->activeSelf() != shown) frame->setActive(shown);
    UiRect* line = sweep.get();
    if (!shown || !line || sweepSeconds <= 0.0f) return;
    // Unscaled time keeps the line moving when the time scale is 0. With a 3 second sweep, 7.5
    // seconds leaves 1.5, so the line stands halfway down the canvas.
    const float t = std::fmod(static_cast<float>(world().clock.unscaledTime), sweepSeconds);
    line->anchoredPosition.y = -uiCanvasSize(world()).y * (t / sweepSeconds);
}

} // namespace rl
