#pragma once
// The look of a scene's environment: sky gradient, distance fog and hemisphere ambient light.
// One per scene, on any object; the renderer uses the first active one (defaults otherwise).
#include "engine/core/Colour.h"
#include "engine/core/Component.h"

namespace rl {

class World;

class RenderSettings : public Component {
public:
    Colour skyTop{0.34f, 0.57f, 0.90f, 1.0f};
    Colour skyHorizon{0.78f, 0.88f, 0.95f, 1.0f};
    bool fog = true;
    Colour fogColour{0.72f, 0.82f, 0.86f, 1.0f};
    float fogStart = 60.0f; // metres from the camera
    float fogEnd = 300.0f;
    Colour ambientSky{0.50f, 0.55f, 0.65f, 1.0f};
    Colour ambientGround{0.30f, 0.30f, 0.25f, 1.0f};

    // 0..1 of the way from fogStart to fogEnd.
    float fogAmount(float distance) const;
};

// The scene's active settings, or nullptr.
const RenderSettings* findRenderSettings(const World& world);

} // namespace rl
