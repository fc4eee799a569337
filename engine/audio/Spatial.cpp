/*
 * Turns listener and source positions into a gain for each ear: spatialGain() multiplies the
 * distance roll-off by a pan, then blends the result with full volume.
 */
#include "engine/audio/Spatial.h"

#include <algorithm>

namespace rl {

float distanceAttenuation(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

StereoGain balancePan(float pan) {
    const float p = std::clamp(pan, -1.0f, 1.0f) * PanWidth;
    // The near ear stays at 1 and the far one drops: pan 0.5 gives p = 0.4, so left 0.6 and right
    // 1.
    return {std::min(1.0f, 1.0f - p), std::min(1.0f, 1.0f + p)};
}

StereoGain spatialGain(const ListenerPose& listener, const Vec3& sourcePosition,
                       const SpatialSettings& settings) {
    const float blend = math::clamp01(settings.blend);
    if (blend <= 0.0f) return {};
    const Vec3 offset = sourcePosition - listener.position;
    const float distance = glm::length(offset);
    const float attenuation =
        distanceAttenuation(distance, settings.minDistance, settings.maxDistance);
    // Right on top of the listener there is no direction to pan towards.
    const float pan = distance > math::Epsilon
                          ? glm::dot(offset / distance, math::normalizeSafe(listener.right))
                          : 0.0f;
    const StereoGain positional = balancePan(pan);
    // At blend 0.5, an ear with a positional gain of 0.2 ends up at 0.6.
    return {math::lerp(1.0f, positional.left * attenuation, blend),
            math::lerp(1.0f, positional.right * attenuation, blend)};
}

} // namespace rl
