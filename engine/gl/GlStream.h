#pragma once
// Geometry rebuilt every frame (particles, lines, trails, UI): float vertices with a fixed
// attribute layout, re-uploaded whole on each draw.
#include <initializer_list>
#include <vector>

#include "engine/gl/GlApi.h"

namespace rl::gl {

class StreamBuffer {
public:
    // Component counts of the attributes at locations 0, 1, 2, ...
    explicit StreamBuffer(std::initializer_list<int> attributeSizes);
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    int floatsPerVertex() const { return floatsPerVertex_; }
    // Uploads and draws `vertices` as triangles (nothing for an empty list).
    void drawTriangles(const std::vector<float>& vertices);
    // The same for `count` floats from `vertices`.
    void drawTriangles(const float* vertices, size_t count);

private:
    GLuint vertexArray_ = 0, buffer_ = 0;
    int floatsPerVertex_ = 0;
};

} // namespace rl::gl
