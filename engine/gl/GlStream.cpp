/*
 * Draws triangle lists rebuilt by the caller each time, from one buffer of interleaved floats. The
 * constructor fixes the vertex layout, and each draw replaces the buffer's whole contents.
 */
#include "engine/gl/GlStream.h"

#include <cstdint>

namespace rl::gl {

StreamBuffer::StreamBuffer(std::initializer_list<int> attributeSizes) {
    for (int size : attributeSizes)
        floatsPerVertex_ += size;
    GenVertexArrays(1, &vertexArray_);
    BindVertexArray(vertexArray_);
    GenBuffers(1, &buffer_);
    BindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(floatsPerVertex_ * sizeof(float));
    GLuint location = 0;
    uintptr_t offset = 0;
    // Locations count up from 0 in list order: sizes {3, 4, 2} give a stride of 36 bytes and
    // offsets 0, 12 and 28.
    for (int size : attributeSizes) {
        EnableVertexAttribArray(location);
        VertexAttribPointer(location++, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset));
        offset += static_cast<uintptr_t>(size) * sizeof(float);
    }
    BindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
    if (buffer_) DeleteBuffers(1, &buffer_);
    if (vertexArray_) DeleteVertexArrays(1, &vertexArray_);
}

void StreamBuffer::drawTriangles(const std::vector<float>& vertices) {
    drawTriangles(vertices.data(), vertices.size());
}

// count is in floats, not vertices: 54 floats at 9 per vertex draw 6 vertices.
void StreamBuffer::drawTriangles(const float* vertices, size_t count) {
    if (count == 0) return;
    BindVertexArray(vertexArray_);
    // The vertex array does not remember this binding, and BufferData needs it.
    BindBuffer(GL_ARRAY_BUFFER, buffer_);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(float)), vertices,
               GL_STREAM_DRAW);
    DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count) / floatsPerVertex_);
    BindVertexArray(0);
}

} // namespace rl::gl
