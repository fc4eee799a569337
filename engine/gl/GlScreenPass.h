#pragma once
// Full-screen passes: the sky gradient behind a Skybox camera's view, and the camera image
// effects (colour inversion, blending two pictures for see-through and motion blur).
#include "engine/gl/GlFrame.h"
#include "engine/gl/GlProgram.h"

namespace rl::gl {

class ScreenPass {
public:
    ScreenPass() = default;
    ~ScreenPass();
    ScreenPass(const ScreenPass&) = delete;
    ScreenPass& operator=(const ScreenPass&) = delete;

    bool init();
    // Into the bound framebuffer, depth untouched. `behindMeshes`: only where the depth buffer
    // still holds the far plane, so the pixels meshes cover are not shaded twice.
    void drawSky(const Environment& env, const View& view, bool behindMeshes);
    // mix(source, (1 - source made grey by `grey`) * tint, fade)
    void invert(GLuint source, float fade, float grey, Vec3 tint);
    // mix(source, other, amount)
    void blend(GLuint source, GLuint other, float amount);

private:
    void drawTriangle(bool depthTested);

    Program sky_, invert_, blend_;
    GLuint emptyVertexArray_ = 0;
};

} // namespace rl::gl
