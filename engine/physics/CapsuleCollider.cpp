/*
 * Stores a capsule's measurements, reports each change through shapeChanged, and scales them when
 * a shape is built.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/physics/bullet/ColliderShape.h"

namespace rl {

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(CapsuleAxis axis) {
    direction_ = axis;
    shapeChanged();
}

void CapsuleCollider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

std::unique_ptr<physics::ColliderShape> CapsuleCollider::buildShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    const int axis = static_cast<int>(direction_);
    // The two axes across the capsule; the larger scale wins because the section stays round. For
    // Y and scale (3, 2, 1), radius 0.5 becomes 1.5 and height 2 becomes 4.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    return physics::makeCapsuleShape(radius_ * across, height_ * s[axis], direction_, center_);
}

} // namespace rl
