#pragma once
// How loud a source is in each ear: plain stereo blended with positional sound (linear
// roll-off between the near and far distance, a simple balance pan from the listener's right).
#include "engine/core/Math.h"

namespace rl {

struct ListenerPose {
    Vec3 position{0.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
};

struct SpatialSettings {
    float blend = 0.0f; // 0: plain stereo, 1: fully positional
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

struct StereoGain {
    float left = 1.0f;
    float right = 1.0f;
};

// How far a hard-panned sound leaves the other ear (1 would silence it).
constexpr float PanWidth = 0.8f;

// 1 up to minDistance, falling linearly to 0 at maxDistance.
float distanceAttenuation(float distance, float minDistance, float maxDistance);
// pan: -1 hard left .. 1 hard right; the centre is full in both ears.
StereoGain balancePan(float pan);
StereoGain spatialGain(const ListenerPose& listener, const Vec3& sourcePosition,
                       const SpatialSettings& settings);

} // namespace rl
