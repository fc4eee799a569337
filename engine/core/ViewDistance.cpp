/*
 * Asks the world's installed ViewDistance service how far a point looks, with 0 as fallback.
 */
#include "engine/core/ViewDistance.h"

#include "engine/core/World.h"

namespace rl {

float viewDistanceOf(const World& world, const Vec3& point) {
    const ViewDistance* view = world.services.find<ViewDistance>();
    return view ? view->apparentDistance(world, point) : 0.0f;
}

} // namespace rl
