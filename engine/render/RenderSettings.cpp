/*
 * Works out how much fog covers a distance and looks up the scene's settings.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/core/World.h"

namespace rl {

float RenderSettings::fogAmount(float distance) const {
    if (!fog) return 0.0f;
    // An empty range would divide by zero, so fog becomes a hard step.
    if (fogEnd <= fogStart) return distance >= fogEnd ? 1.0f : 0.0f;
    return std::clamp((distance - fogStart) / (fogEnd - fogStart), 0.0f, 1.0f);
}

const RenderSettings* findRenderSettings(const World& world) {
    return world.findObjectOfType<RenderSettings>();
}

} // namespace rl
