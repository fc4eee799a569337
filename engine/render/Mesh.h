#pragma once
// A triangle mesh: flat-shaded, vertex-coloured, built in code. Shared between renderers,
// colliders and the nav-mesh bake.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace rl {

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> colours; // linear RGBA per vertex
    std::vector<Vec2> uvs;     // optional
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
    // Bounds in the mesh's own space.
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
    // Appends another mesh transformed by `m` (for building meshes out of parts).
    void append(const Mesh& other, const Mat4& m = Mat4(1.0f));
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace rl
