/*
 * Default size 1 under scale (2, 1, -3) gives half extents (1, 0.5, 1.5); abs keeps a mirrored
 * object's extents positive.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/bullet/ColliderShape.h"

namespace rl {

void BoxCollider::setSize(const Vec3& size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

std::unique_ptr<physics::ColliderShape> BoxCollider::buildShape(const Vec3& scale) const {
    return physics::makeBoxShape(0.5f * size_ * glm::abs(scale), center_);
}

} // namespace rl
