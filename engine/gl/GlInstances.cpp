#include "engine/gl/GlInstances.h"

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <unordered_map>

namespace rl::gl {

namespace {
constexpr GLuint FirstInstanceAttribute = 3;
constexpr GLuint ModelColumns = 4;
} // namespace

void orderInRuns(const std::vector<const GpuMesh*>& meshes, bool anyOrder, std::vector<int>& order,
                 std::vector<InstanceRun>& runs) {
    runs.clear();
    order.resize(meshes.size());
    if (!anyOrder) {
        std::iota(order.begin(), order.end(), 0);
        for (size_t i = 0; i < meshes.size(); ++i) {
            if (runs.empty() || runs.back().mesh != meshes[i])
                runs.push_back({meshes[i], static_cast<int>(i), 0});
            ++runs.back().count;
        }
        return;
    }
    std::unordered_map<const GpuMesh*, int> runOf;
    std::vector<int> runOfItem(meshes.size());
    for (size_t i = 0; i < meshes.size(); ++i) {
        const auto [it, fresh] = runOf.try_emplace(meshes[i], static_cast<int>(runs.size()));
        if (fresh) runs.push_back({meshes[i], 0, 0});
        ++runs[static_cast<size_t>(it->second)].count;
        runOfItem[i] = it->second;
    }
    std::vector<int> next(runs.size());
    for (size_t r = 1; r < runs.size(); ++r)
        runs[r].first = runs[r - 1].first + runs[r - 1].count;
    for (size_t r = 0; r < runs.size(); ++r)
        next[r] = runs[r].first;
    for (size_t i = 0; i < meshes.size(); ++i)
        order[static_cast<size_t>(next[static_cast<size_t>(runOfItem[i])]++)] = static_cast<int>(i);
}

InstanceBuffer::~InstanceBuffer() {
    if (buffer_) DeleteBuffers(1, &buffer_);
}

void InstanceBuffer::upload(const std::vector<Instance>& instances) {
    if (!buffer_) GenBuffers(1, &buffer_);
    BindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A fresh store each time, so the driver need not wait for the last pass's draws.
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
               instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
}

void InstanceBuffer::draw(const InstanceRun& run) {
    if (!run.mesh || run.count <= 0 || !buffer_) return;
    BindVertexArray(run.mesh->vertexArray);
    BindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::uintptr_t base = static_cast<std::uintptr_t>(run.first) * sizeof(Instance);
    auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        EnableVertexAttribArray(location);
        VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + offset));
        VertexAttribDivisor(location, 1);
    };
    for (GLuint column = 0; column < ModelColumns; ++column)
        attribute(FirstInstanceAttribute + column, 4,
                  offsetof(Instance, model) + column * sizeof(Vec4));
    attribute(FirstInstanceAttribute + ModelColumns, 4, offsetof(Instance, colour));
    attribute(FirstInstanceAttribute + ModelColumns + 1, 2, offsetof(Instance, switches));
    DrawElementsInstanced(GL_TRIANGLES, run.mesh->indexCount, GL_UNSIGNED_INT, nullptr, run.count);
}

} // namespace rl::gl
