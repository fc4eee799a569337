/*
 * A collider described by a radius and a centre, from which buildShape makes its physics shape;
 * both setters announce that the shape has changed.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace rl {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

private:
    std::unique_ptr<physics::ColliderShape> buildShape(const Vec3& scale) const override;

    float radius_ = 0.5f;
    Vec3 center_{0.0f};
};

} // namespace rl
