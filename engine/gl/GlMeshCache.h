#pragma once
// GPU copies of meshes, keyed by the mesh's identity (a MeshPtr is immutable once shared).
// An entry whose mesh has been freed is dropped by collectUnused().
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlApi.h"
#include "engine/render/Mesh.h"

namespace rl::gl {

// A corner as the mesh shaders read it (attribute locations 0 to 2).
struct GpuVertex {
    Vec3 position;
    Vec3 normal;
    Vec4 colour;
};
// Points attributes 0 to 2 of the bound vertex array at GpuVertex corners in the bound buffer.
void bindVertexLayout();

// One side of a box copy, counter-clockwise seen from outside.
struct BoxSide {
    std::array<Vec3, 4> corners;
    Vec3 normal;
    Vec4 colour;
};
// The sides of a box made by boxOfMesh (MeshDetail.h): four corners a side.
std::vector<BoxSide> sidesOfBox(const Mesh& box);

// One set of triangles on the GPU.
struct GpuShape {
    GLuint vertexArray = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    float cell = 0.0f; // the detail it leaves out, in the mesh's metres: 0 for the mesh itself
    // Closed shells wound outward (MeshDetail.h): seen from outside, the faces turned away
    // from the eye need not be drawn.
    bool closed = false;
    // A box copy keeps its six sides here too, so that many far boxes can be drawn at once from
    // only the sides turned to the eye (GlBoxBatch.h). Empty for every other shape.
    std::vector<BoxSide> sides;
};

// A part of a mesh that is culled on its own.
struct GpuPiece {
    // The piece as built, then coarser copies for the distance (see MeshDetail.h).
    std::vector<GpuShape> levels;
    Vec3 centre{0.0f}; // bounding sphere in the mesh's space
    float radius = 0.0f;

    GLsizei indexCount() const { return levels.empty() ? 0 : levels.front().indexCount; }
    // The coarsest copy that leaves out no more than `detail` metres of the piece.
    const GpuShape& levelFor(float detail) const;
};

// Most meshes are one piece; a big one (the ground) is cut into tiles, so that only the tiles
// a view or the shadow's box reaches are drawn.
struct GpuMesh {
    std::vector<GpuPiece> pieces;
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
    static GpuPiece uploadPiece(const Mesh& mesh, bool withCoarserCopies);
    static GpuShape uploadShape(const Mesh& mesh);
    static void release(GpuMesh& gpu);

    std::unordered_map<const Mesh*, Entry> entries_;
};

} // namespace rl::gl
