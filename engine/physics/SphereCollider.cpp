/*
 * Holds a sphere's size and centre, reports each change through shapeChanged, and builds the
 * matching shape for a given scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/bullet/ColliderShape.h"

namespace rl {

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void SphereCollider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

std::unique_ptr<physics::ColliderShape> SphereCollider::buildShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    // The largest axis wins: radius 0.5 under scale (1, -3, 2) becomes 1.5.
    return physics::makeSphereShape(radius_ * std::max({s.x, s.y, s.z}), center_);
}

} // namespace rl
