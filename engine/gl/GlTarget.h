#pragma once
// Off-screen pictures: a colour texture with an optional depth buffer, and the shadow map
// (a depth texture set up for hardware comparison).
#include "engine/gl/GlApi.h"

namespace rl::gl {

class Target {
public:
    Target() = default;
    ~Target() { release(); }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // (Re)creates it at this size when the size changed. False if the driver refuses it.
    bool ensure(int width, int height, bool withDepth);
    void bind() const;
    GLuint framebuffer() const { return framebuffer_; }
    GLuint colour() const { return colour_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();

    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool withDepth_ = false;
};

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap() { release(); }
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // `smooth`: each lookup blends the four nearest texels' answers (softer edges, four times
    // the work on a software rasteriser); otherwise the nearest texel alone answers.
    bool ensure(int size, bool smooth);
    void bind() const;
    GLuint depth() const { return depth_; }
    int size() const { return size_; }

private:
    void release();

    GLuint framebuffer_ = 0, depth_ = 0;
    int size_ = 0;
    bool smooth_ = true;
};

// Copies a whole colour picture between framebuffers of the same size.
void copyColour(GLuint from, GLuint to, int width, int height);
// Copies a whole colour picture into another of a different size, filtered.
void scaleColour(GLuint from, int fromWidth, int fromHeight, GLuint to, int toWidth, int toHeight);

} // namespace rl::gl
