/*
 * Keeps one GPU copy of each mesh, uploaded when it is first asked for. get finds or makes the
 * entry; upload decides between one piece and tiles, uploadPiece adds the coarser levels, and
 * uploadShape creates the GL objects for each level. Entries hold their mesh weakly, so the cache
 * does not keep meshes alive, and collectUnused frees the copies of those that are gone. Creating
 * and releasing both need the GL context to be current, the destructor's release included.
 */
#include "engine/gl/GlMeshCache.h"

#include "engine/render/MeshDetail.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <numeric>
#include <vector>

namespace rl::gl {

namespace {

// Normals or colours that are missing, or fewer than the positions, are filled in with straight up
// and white, so every vertex is complete.
std::vector<GpuVertex> interleave(const Mesh& mesh) {
    std::vector<GpuVertex> out(mesh.positions.size());
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].position = mesh.positions[i];
        out[i].normal = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        out[i].colour = i < mesh.colours.size() ? mesh.colours[i] : Vec4(1.0f);
    }
    return out;
}

// Cells of the coarser copies, as shares of the mesh's bounding radius. A copy is kept only
// when it saves enough to be worth a draw of its own. Last of all comes the bounding box,
// which leaves out detail up to half the mesh's size.
constexpr float CoarserCells[] = {0.08f, 0.2f};
constexpr float BoxCell = 0.5f;
// Measured against the last level kept, not the original: from 100 triangles a copy of 60 is kept,
// and a next one of 50 is then dropped because it exceeds 42.
constexpr float MostKeptShare = 0.7f;
constexpr size_t FewestTriangles = 24;
// Meshes larger than this are cut into tiles of about this many triangles; the tiles keep no
// coarser copies, which could open gaps along their seams.
constexpr size_t TileTriangles = 2048;

} // namespace

// Relies on the box having four consecutive vertices per side, with normals and colours present;
// the side's first vertex supplies both.
std::vector<BoxSide> sidesOfBox(const Mesh& box) {
    std::vector<BoxSide> sides(box.positions.size() / 4);
    for (size_t s = 0; s < sides.size(); ++s) {
        for (size_t k = 0; k < 4; ++k)
            sides[s].corners[k] = box.positions[s * 4 + k];
        sides[s].normal = box.normals[s * 4];
        sides[s].colour = box.colours[s * 4];
    }
    return sides;
}

void bindVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
    EnableVertexAttribArray(1);
    VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
    EnableVertexAttribArray(2);
    VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(GpuVertex, colour)));
}

// Levels are stored with rising cells, so the last one that fits is the coarsest. With a radius of
// 10 m and all copies kept, the cells are 0, 0.8, 2 and 5, and a detail of 3 picks the 2. The list
// must not be empty.
const GpuShape& GpuPiece::levelFor(float detail) const {
    const GpuShape* chosen = &levels.front();
    for (const GpuShape& level : levels)
        if (level.cell <= detail) chosen = &level;
    return *chosen;
}

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_)
        release(entry.gpu);
}

// The pointer stays good while the caller holds the mesh: adding other entries to the map does not
// move existing ones, and collectUnused erases expired meshes only.
const GpuMesh* MeshCache::get(const MeshPtr& mesh) {
    if (!mesh || mesh->positions.empty()) return nullptr;
    // An expired entry locks to null, which cannot equal the mesh asked for, so a reused address
    // falls through to the release below.
    auto it = entries_.find(mesh.get());
    // The same address may come back for a new mesh once the old one is gone.
    if (it != entries_.end() && it->second.mesh.lock() == mesh) return &it->second.gpu;
    if (it != entries_.end()) {
        release(it->second.gpu);
        entries_.erase(it);
    }
    auto& entry = entries_[mesh.get()];
    entry.mesh = mesh;
    entry.gpu = upload(*mesh);
    return &entry.gpu;
}

void MeshCache::collectUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

GpuMesh MeshCache::upload(const Mesh& mesh) {
    GpuMesh gpu;
    const size_t triangles =
        mesh.indices.empty() ? mesh.positions.size() / 3 : mesh.triangleCount();
    if (triangles <= TileTriangles) {
        gpu.pieces.push_back(uploadPiece(mesh, triangles >= FewestTriangles));
        return gpu;
    }
    // 10,000 triangles are about 4.9 tiles' worth; the square root is about 2.2, so the mesh is
    // cut with 3 per side.
    const int perSide = static_cast<int>(
        std::ceil(std::sqrt(static_cast<float>(triangles) / static_cast<float>(TileTriangles))));
    for (const Mesh& tile : meshTiles(mesh, perSide))
        gpu.pieces.push_back(uploadPiece(tile, false));
    return gpu;
}

GpuPiece MeshCache::uploadPiece(const Mesh& mesh, bool withCoarserCopies) {
    GpuPiece piece;
    const Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    piece.centre = (lo + hi) * 0.5f;
    // Half the diagonal of the bounding box, so the sphere encloses the whole box. The cells of
    // the coarser copies scale with it.
    piece.radius = glm::length(hi - lo) * 0.5f;
    piece.levels.push_back(uploadShape(mesh));
    if (!withCoarserCopies) return piece;
    size_t fewest = static_cast<size_t>(piece.levels.front().indexCount / 3);
    for (float share : CoarserCells) {
        const Mesh coarser = coarserMesh(mesh, share * piece.radius);
        if (coarser.triangleCount() == 0 || static_cast<float>(coarser.triangleCount()) >
                                                MostKeptShare * static_cast<float>(fewest))
            continue;
        fewest = coarser.triangleCount();
        piece.levels.push_back(uploadShape(coarser));
        piece.levels.back().cell = share * piece.radius;
    }
    // The box is added without the savings test. Its cell is the largest share of the radius,
    // which keeps the levels in the rising order levelFor needs.
    const Mesh box = boxOfMesh(mesh);
    piece.levels.push_back(uploadShape(box));
    piece.levels.back().cell = BoxCell * piece.radius;
    piece.levels.back().sides = sidesOfBox(box);
    return piece;
}

GpuShape MeshCache::uploadShape(const Mesh& mesh) {
    GpuShape gpu;
    const std::vector<GpuVertex> vertices = interleave(mesh);
    std::vector<uint32_t> indices = mesh.indices;
    // A mesh without indices is drawn as consecutive triples of its vertices.
    if (indices.empty()) {
        indices.resize(vertices.size());
        std::iota(indices.begin(), indices.end(), 0u);
    }
    // Keeps the GPU from fetching past the end of the vertex buffer.
    std::erase_if(indices, [&](uint32_t i) { return i >= vertices.size(); });
    // Only whole triangles are drawn: 8 indices give a count of 6.
    gpu.indexCount = static_cast<GLsizei>(indices.size() - indices.size() % 3);
    gpu.closed = isClosedOutward(mesh);

    GenVertexArrays(1, &gpu.vertexArray);
    BindVertexArray(gpu.vertexArray);
    GenBuffers(1, &gpu.vertices);
    BindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
               vertices.data(), GL_STATIC_DRAW);
    GenBuffers(1, &gpu.indices);
    // This binding is recorded in the bound vertex array, so the array has to be bound first;
    // drawing then needs to bind the array alone.
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
    bindVertexLayout();
    // Unbound so that a later index buffer binding cannot replace the one recorded here.
    BindVertexArray(0);
    return gpu;
}

// Resetting the mesh clears the names, so releasing it again does nothing.
void MeshCache::release(GpuMesh& gpu) {
    for (GpuPiece& piece : gpu.pieces)
        for (GpuShape& shape : piece.levels) {
            if (shape.indices) DeleteBuffers(1, &shape.indices);
            if (shape.vertices) DeleteBuffers(1, &shape.vertices);
            if (shape.vertexArray) DeleteVertexArrays(1, &shape.vertexArray);
        }
    gpu = {};
}

} // namespace rl::gl
