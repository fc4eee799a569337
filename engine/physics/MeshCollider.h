#pragma once
// A static triangle mesh in the object's local space (three indices per triangle).
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace rl {

class MeshCollider : public Collider {
public:
    // Keeps the previous mesh and logs an error when an index is out of range or the index
    // count is not a multiple of three.
    bool setMesh(std::vector<Vec3> positions, std::vector<std::uint32_t> indices);
    const std::vector<Vec3>& positions() const { return positions_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

private:
    std::unique_ptr<physics::ColliderShape> buildShape(const Vec3& scale) const override;
    bool canJoinBody() const override { return false; }

    std::vector<Vec3> positions_;
    std::vector<std::uint32_t> indices_;
};

} // namespace rl
