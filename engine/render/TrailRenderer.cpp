#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace rl {

void TrailRenderer::record(const Vec3& position, double now) {
    std::erase_if(points_, [&](const TrailPoint& p) { return now - p.time > time; });
    if (!emitting) return;
    // The head follows the object; a new point is left behind once it has moved far enough.
    if (points_.size() >= 2 &&
        glm::distance(points_[points_.size() - 2].position, position) < minVertexDistance) {
        points_.back() = {position, now};
        return;
    }
    points_.push_back({position, now});
}

void TrailRenderer::lateUpdate() {
    record(transform().position(), world().clock.time);
}

} // namespace rl
