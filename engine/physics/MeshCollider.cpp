/*
 * Checks and stores an indexed triangle mesh, then hands it to the shape factory. setMesh replaces
 * positions and indices together or leaves both alone, so buildShape reads a matching pair.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/bullet/ColliderShape.h"

namespace rl {

bool MeshCollider::setMesh(std::vector<Vec3> positions, std::vector<std::uint32_t> indices) {
    // With 4 positions, index 3 passes and index 4 fails. Empty lists pass both checks, so they
    // replace the old mesh.
    const auto outOfRange = [&](std::uint32_t i) { return i >= positions.size(); };
    std::string problem;
    if (indices.size() % 3 != 0)
        problem = std::to_string(indices.size()) + " indices is not a whole number of triangles";
    else if (std::any_of(indices.begin(), indices.end(), outOfRange))
        problem = "an index is past the " + std::to_string(positions.size()) + " positions";
    if (!problem.empty()) {
        Log::error("MeshCollider on \"" + gameObject().path() + "\": " + problem +
                   "; keeping the previous mesh");
        return false;
    }
    // Moved from after the checks, since outOfRange reads positions by reference.
    positions_ = std::move(positions);
    indices_ = std::move(indices);
    shapeChanged();
    return true;
}

std::unique_ptr<physics::ColliderShape> MeshCollider::buildShape(const Vec3& scale) const {
    return physics::makeMeshShape(positions_, indices_, scale);
}

} // namespace rl
