/*
 * Groups items that are drawn alike into runs and draws each run with one instanced call.
 * orderInRuns works on keys alone; the caller lays out its instances in the order it returns,
 * because a run's first counts positions in that order. upload then puts the whole list in one
 * buffer, and draw reads a run's part of it. upload has to come first: without a buffer, draw
 * returns at once.
 */
#include "engine/gl/GlInstances.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numeric>
#include <unordered_map>

namespace rl::gl {

namespace {
// Locations 0 to 2 hold the mesh's own vertices (bindVertexLayout), so the matrix rows take 3 to
// 5, colour 6 and switches 7.
constexpr GLuint FirstInstanceAttribute = 3;
constexpr GLuint ModelRows = 3;
} // namespace

struct RunKeyHash {
    size_t operator()(const RunKey& k) const {
        return std::hash<const GpuShape*>()(k.shape) ^ static_cast<size_t>(k.cullBackFaces);
    }
};

void orderInRuns(const std::vector<RunKey>& keys, bool anyOrder, std::vector<int>& order,
                 std::vector<InstanceRun>& runs) {
    runs.clear();
    order.resize(keys.size());
    if (!anyOrder) {
        std::iota(order.begin(), order.end(), 0);
        // Keys A A B A give the runs A (first 0, count 2), B (2, 1) and A (3, 1).
        for (size_t i = 0; i < keys.size(); ++i) {
            if (runs.empty() || !(runs.back().key == keys[i]))
                runs.push_back({keys[i], static_cast<int>(i), 0});
            ++runs.back().count;
        }
        return;
    }
    // A counting sort: count each run, turn the counts into firsts, then drop each index into its
    // run's next slot. Keys A B A give counts 2 and 1, firsts 0 and 2, and the order 0, 2, 1.
    // Items keep their relative order within a run.
    std::unordered_map<RunKey, int, RunKeyHash> runOf;
    std::vector<int> runOfItem(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto [it, fresh] = runOf.try_emplace(keys[i], static_cast<int>(runs.size()));
        if (fresh) runs.push_back({keys[i], 0, 0});
        ++runs[static_cast<size_t>(it->second)].count;
        runOfItem[i] = it->second;
    }
    std::vector<int> next(runs.size());
    for (size_t r = 1; r < runs.size(); ++r)
        runs[r].first = runs[r - 1].first + runs[r - 1].count;
    for (size_t r = 0; r < runs.size(); ++r)
        next[r] = runs[r].first;
    for (size_t i = 0; i < keys.size(); ++i)
        order[static_cast<size_t>(next[static_cast<size_t>(runOfItem[i])]++)] = static_cast<int>(i);
}

InstanceBuffer::~InstanceBuffer() {
    if (buffer_) DeleteBuffers(1, &buffer_);
}

void InstanceBuffer::upload(const std::vector<Instance>& instances) {
    if (!buffer_) GenBuffers(1, &buffer_);
    BindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The store only grows: a new one every pass costs the driver fresh pages each time.
    if (instances.size() > capacity_) {
        // At least doubles, so slowly growing lists seldom reallocate: from 100, a list of 101
        // makes room for 200, one of 500 for 500.
        capacity_ = std::max(instances.size(), capacity_ * 2);
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Instance)), nullptr,
                   GL_STREAM_DRAW);
    }
    if (!instances.empty())
        BufferSubData(GL_ARRAY_BUFFER, 0,
                      static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                      instances.data());
}

void InstanceBuffer::draw(const InstanceRun& run) {
    const GpuShape* shape = run.key.shape;
    if (!shape || run.count <= 0 || !buffer_) return;
    if (run.key.cullBackFaces)
        Enable(GL_CULL_FACE);
    else
        Disable(GL_CULL_FACE);
    BindVertexArray(shape->vertexArray);
    BindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // The draw call takes no starting instance, so the attribute pointers themselves begin at the
    // run's first instance. They are stored in the shape's vertex array and therefore set again
    // for every run.
    const std::uintptr_t base = static_cast<std::uintptr_t>(run.first) * sizeof(Instance);
    auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        EnableVertexAttribArray(location);
        VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + offset));
        // Steps the attribute once per instance instead of once per vertex.
        VertexAttribDivisor(location, 1);
    };
    for (GLuint row = 0; row < ModelRows; ++row)
        attribute(FirstInstanceAttribute + row, 4, offsetof(Instance, rows) + row * sizeof(Vec4));
    attribute(FirstInstanceAttribute + ModelRows, 4, offsetof(Instance, colour));
    attribute(FirstInstanceAttribute + ModelRows + 1, 2, offsetof(Instance, switches));
    DrawElementsInstanced(GL_TRIANGLES, shape->indexCount, GL_UNSIGNED_INT, nullptr, run.count);
}

} // namespace rl::gl
