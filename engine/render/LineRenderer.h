#pragma once
// A ribbon through a list of points, always facing the camera (laser sights, tracers).
#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {

class LineRenderer : public Component {
public:
    std::vector<Vec3> points;
    bool useWorldSpace = true; // false: points are in the object's space
    float width = 0.05f;
    Colour colour;

    // The points in world space.
    std::vector<Vec3> worldPoints() const;
};

} // namespace rl
