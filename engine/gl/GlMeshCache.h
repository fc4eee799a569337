#pragma once
// GPU copies of meshes, keyed by the mesh's identity (a MeshPtr is immutable once shared).
// An entry whose mesh has been freed is dropped by collectUnused().
#include <memory>
#include <unordered_map>

#include "engine/gl/GlApi.h"
#include "engine/render/Mesh.h"

namespace rl::gl {

struct GpuMesh {
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    Vec3 centre{0.0f}; // bounding sphere in the mesh's space
    float radius = 0.0f;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Uploads on first use. nullptr for an empty mesh.
    const GpuMesh* get(const MeshPtr& mesh);
    void collectUnused();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GpuMesh gpu;
    };
    static GpuMesh upload(const Mesh& mesh);
    static void release(GpuMesh& gpu);

    std::unordered_map<const Mesh*, Entry> entries_;
};

} // namespace rl::gl
