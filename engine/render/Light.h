#pragma once
// The sun: a directional light shining along its transform's forward.
#include "engine/core/Component.h"
#include "engine/ui/Widgets.h"

namespace rl {

class Light : public Component {
public:
    Colour colour;
    float intensity = 1.0f;
    bool castShadows = true;

    // The way the light travels, in world space.
    Vec3 direction() const;
};

} // namespace rl
