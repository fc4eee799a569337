/*
 * Describes a capsule collider along one local axis, with setters that announce each change so
 * that the shape can follow.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace rl {

// The order matters: buildShape uses the value as a vector index, so X, Y and Z must stay 0, 1 and
// 2.
enum class CapsuleAxis { X, Y, Z };

// Height is the full length along the axis, caps included.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    CapsuleAxis direction() const { return direction_; }
    void setDirection(CapsuleAxis axis);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

private:
    std::unique_ptr<physics::ColliderShape> buildShape(const Vec3& scale) const override;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleAxis direction_ = CapsuleAxis::Y;
    Vec3 center_{0.0f};
};

} // namespace rl
