/*
 * Draws full-screen passes with one large triangle whose corners the vertex shaders work out from
 * gl_VertexID, so no vertex buffer is needed. init needs a current GL context and must succeed
 * before any draw. Each public draw picks its program, sets uniforms and textures, then goes
 * through drawTriangle for the depth and blend state.
 */
#include "engine/gl/GlScreenPass.h"

#include <glm/matrix.hpp>

#include "engine/gl/GlShaders.h"

namespace rl::gl {

ScreenPass::~ScreenPass() {
    if (emptyVertexArray_) DeleteVertexArrays(1, &emptyVertexArray_);
}

bool ScreenPass::init() {
    GenVertexArrays(1, &emptyVertexArray_); // core profiles draw nothing without one
    return sky_.build("sky", shaders::SkyVertex, shaders::SkyFragment) &&
           invert_.build("invert", shaders::ScreenVertex, shaders::InvertFragment) &&
           blend_.build("blend", shaders::ScreenVertex, shaders::BlendFragment);
}

void ScreenPass::drawTriangle(bool depthTested) {
    if (depthTested) {
        Enable(GL_DEPTH_TEST);
        // The sky triangle lies exactly at depth 1, the value of a buffer cleared to 1, so
        // equality has to pass.
        DepthFunc(GL_LEQUAL);
    } else {
        Disable(GL_DEPTH_TEST);
    }
    DepthMask(GL_FALSE);
    Disable(GL_BLEND);
    BindVertexArray(emptyVertexArray_);
    DrawArrays(GL_TRIANGLES, 0, 3);
    BindVertexArray(0);
    // Clearing depth obeys this mask too; left off, it would make a later clear skip the depth
    // buffer.
    DepthMask(GL_TRUE);
}

void ScreenPass::drawSky(const Environment& env, const View& view, bool behindMeshes) {
    sky_.use();
    // The sky only needs directions: drop the translation so far-off cameras stay precise.
    Mat4 rotationOnly = view.view;
    rotationOnly[3] = Vec4(0, 0, 0, 1);
    sky_.set("u_inverseViewProjection", glm::inverse(view.projection * rotationOnly));
    sky_.set("u_skyTop", env.skyTop);
    sky_.set("u_skyHorizon", env.skyHorizon);
    sky_.set("u_ground", env.fogColour);
    sky_.set("u_sunDirection", env.sunDirection);
    sky_.set("u_sunColour", env.sunColour);
    drawTriangle(behindMeshes);
}

void ScreenPass::invert(GLuint source, float fade, float grey, Vec3 tint) {
    invert_.use();
    invert_.set("u_source", 0);
    invert_.set("u_fade", fade);
    invert_.set("u_grey", grey);
    invert_.set("u_tint", tint);
    ActiveTexture(GL_TEXTURE0);
    BindTexture(GL_TEXTURE_2D, source);
    drawTriangle(false);
}

void ScreenPass::blend(GLuint source, GLuint other, float amount) {
    blend_.use();
    blend_.set("u_source", 0);
    blend_.set("u_other", 1);
    blend_.set("u_amount", amount);
    ActiveTexture(GL_TEXTURE1);
    BindTexture(GL_TEXTURE_2D, other);
    // Unit 0 comes second so that it stays the active one, as after invert.
    ActiveTexture(GL_TEXTURE0);
    BindTexture(GL_TEXTURE_2D, source);
    drawTriangle(false);
}

} // namespace rl::gl
