/*
 * Describes a box collider by full edge lengths and a centre; changes go through setters so that
 * the shape can follow.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace rl {

class BoxCollider : public Collider {
public:
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

private:
    std::unique_ptr<physics::ColliderShape> buildShape(const Vec3& scale) const override;

    Vec3 size_{1.0f};
    Vec3 center_{0.0f};
};

} // namespace rl
