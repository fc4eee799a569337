#pragma once
// A light. Directional: the sun, shining along its transform's forward. Point: from its
// position in every direction. Spot: from its position along its forward, inside a cone.
// Point and spot lights fade smoothly to nothing at `range` and cast no shadows.
#include "engine/core/Colour.h"
#include "engine/core/Component.h"

namespace rl {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Colour colour;
    float intensity = 1.0f;
    bool castShadows = true; // directional only
    float range = 10.0f;     // metres, point and spot
    float spotAngle = 30.0f; // degrees across the whole cone, spot only

    // The way the light travels, in world space.
    Vec3 direction() const;
    Vec3 position() const;
    bool isLocal() const { return type != LightType::Directional; }
};

} // namespace rl
