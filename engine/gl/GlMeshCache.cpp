#include "engine/gl/GlMeshCache.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <numeric>
#include <vector>

namespace rl::gl {

namespace {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec4 colour;
};

std::vector<Vertex> interleave(const Mesh& mesh) {
    std::vector<Vertex> out(mesh.positions.size());
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].position = mesh.positions[i];
        out[i].normal = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        out[i].colour = i < mesh.colours.size() ? mesh.colours[i] : Vec4(1.0f);
    }
    return out;
}

} // namespace

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_)
        release(entry.gpu);
}

const GpuMesh* MeshCache::get(const MeshPtr& mesh) {
    if (!mesh || mesh->positions.empty()) return nullptr;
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
    const std::vector<Vertex> vertices = interleave(mesh);
    std::vector<uint32_t> indices = mesh.indices;
    if (indices.empty()) {
        indices.resize(vertices.size());
        std::iota(indices.begin(), indices.end(), 0u);
    }
    std::erase_if(indices, [&](uint32_t i) { return i >= vertices.size(); });
    gpu.indexCount = static_cast<GLsizei>(indices.size() - indices.size() % 3);

    const Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    gpu.centre = (lo + hi) * 0.5f;
    gpu.radius = glm::length(hi - lo) * 0.5f;

    GenVertexArrays(1, &gpu.vertexArray);
    BindVertexArray(gpu.vertexArray);
    GenBuffers(1, &gpu.vertices);
    BindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
    GenBuffers(1, &gpu.indices);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
    EnableVertexAttribArray(1);
    VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    EnableVertexAttribArray(2);
    VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    BindVertexArray(0);
    return gpu;
}

void MeshCache::release(GpuMesh& gpu) {
    if (gpu.indices) DeleteBuffers(1, &gpu.indices);
    if (gpu.vertices) DeleteBuffers(1, &gpu.vertices);
    if (gpu.vertexArray) DeleteVertexArrays(1, &gpu.vertexArray);
    gpu = {};
}

} // namespace rl::gl
