#include "engine/gl/GlBoxBatch.h"

#include <algorithm>
#include <cstdint>
#include <glm/matrix.hpp>

namespace rl::gl {

BoxBatch::~BoxBatch() {
    if (shape_.indices) DeleteBuffers(1, &shape_.indices);
    if (shape_.vertices) DeleteBuffers(1, &shape_.vertices);
    if (shape_.vertexArray) DeleteVertexArrays(1, &shape_.vertexArray);
}

void BoxBatch::clear() {
    corners_.clear();
    boxes_ = 0;
}

void BoxBatch::add(const GpuShape& box, const Mat4& model, const Vec4& colour, const Vec4& eye) {
    // A side shows when the eye is on its outer side; that holds in the box's own space too.
    // Models are affine (their last row is 0 0 0 1): the inverse of their 3 x 3 part will do.
    const glm::mat3 toBox = glm::inverse(glm::mat3(model));
    const Vec3 eyeInBox = toBox * (Vec3(eye) - Vec3(model[3]) * eye.w);
    // Normals go by the inverse transpose, so they stay square to the sides however the
    // model stretches or mirrors them.
    const glm::mat3 normalMatrix = glm::transpose(toBox);
    ++boxes_;
    for (const BoxSide& side : box.sides) {
        const Vec3 towardsEye = eyeInBox - side.corners[0] * eye.w;
        if (glm::dot(towardsEye, side.normal) <= 0.0f) continue;
        const Vec3 normal = normalMatrix * side.normal;
        const Vec4 c = side.colour * colour;
        for (const Vec3& corner : side.corners)
            corners_.push_back({Vec3(model * Vec4(corner, 1.0f)), normal, c});
    }
}

void BoxBatch::upload() {
    const size_t sides = corners_.size() / 4;
    shape_.indexCount = static_cast<GLsizei>(sides * 6);
    if (sides == 0) return;
    if (!shape_.vertexArray) {
        GenVertexArrays(1, &shape_.vertexArray);
        GenBuffers(1, &shape_.vertices);
        GenBuffers(1, &shape_.indices);
    }
    BindVertexArray(shape_.vertexArray);
    BindBuffer(GL_ARRAY_BUFFER, shape_.vertices);
    // The stores only grow: a new one every pass costs the driver fresh pages each time.
    if (corners_.size() > vertexCapacity_) {
        vertexCapacity_ = std::max(corners_.size(), vertexCapacity_ * 2);
        BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(GpuVertex)),
                   nullptr, GL_STREAM_DRAW);
        bindVertexLayout();
    }
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(corners_.size() * sizeof(GpuVertex)),
                  corners_.data());
    if (sides > sideCapacity_) {
        sideCapacity_ = std::max(sides, sideCapacity_ * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(sideCapacity_ * 6);
        for (std::uint32_t s = 0; s < sideCapacity_; ++s)
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(s * 4 + k);
        BindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape_.indices);
        BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    }
    BindVertexArray(0);
}

} // namespace rl::gl
