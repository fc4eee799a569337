#pragma once
// The player's view: mouse or touch look with sensitivity and horizontal limits.
#include "engine/core/Component.h"

namespace rl {

class LookControl : public Component {
public:
    float senstivity = 3.0f;
    // Horizontal limits of the yaw, in degrees; shifted by the level's start heading.
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    // Vertical (pitch) limits, in degrees.
    float minimumY = -85.0f;
    float maximumY = 85.0f;

    static void registerValues();
};

} // namespace rl
