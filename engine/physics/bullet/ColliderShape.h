#pragma once
// A collider's Bullet shape and whatever the shape points into (mesh data, heights).
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/CapsuleCollider.h"

namespace rl::physics {

struct ColliderShape {
    ColliderShape() = default;
    ColliderShape(std::unique_ptr<btCollisionShape> s, const Vec3& origin)
        : shape(std::move(s)), offset(origin) {}
    virtual ~ColliderShape() = default;
    ColliderShape(const ColliderShape&) = delete;
    ColliderShape& operator=(const ColliderShape&) = delete;

    btCollisionShape* get() const { return shape.get(); }

    std::unique_ptr<btCollisionShape> shape;
    Vec3 offset{0.0f}; // the shape's origin in the collider's local space, before scaling
};

// Sizes are final (already scaled); offsets are local and unscaled.
std::unique_ptr<ColliderShape> makeBoxShape(const Vec3& halfExtents, const Vec3& offset);
std::unique_ptr<ColliderShape> makeSphereShape(float radius, const Vec3& offset);
std::unique_ptr<ColliderShape> makeCapsuleShape(float radius, float height, CapsuleAxis axis,
                                                const Vec3& offset);
// Local data and the lossy scale to apply to it.
std::unique_ptr<ColliderShape> makeMeshShape(const std::vector<Vec3>& positions,
                                             const std::vector<std::uint32_t>& indices,
                                             const Vec3& scale);
std::unique_ptr<ColliderShape> makeHeightFieldShape(int columns, int rows, float spacing,
                                                    const std::vector<float>& heights,
                                                    const Vec3& scale);

} // namespace rl::physics
