/*
 * Builds, rebuilds and frees the GL objects behind off-screen drawing, and blits colour between
 * framebuffers. Both classes follow one path: ensure() compares the request with the stored size
 * and flag, and on a difference releases what it holds, creates it again and checks the result. A
 * rebuild ends with framebuffer 0 bound, so bind() has to come after ensure() and before drawing.
 * The two copy functions also end on framebuffer 0, and they leave the viewport alone.
 */
#include "engine/gl/GlTarget.h"

#include "engine/core/Log.h"

namespace rl::gl {

namespace {

// Passing null reserves storage with undefined contents. The texture stays bound on return, which
// ShadowMap::ensure() relies on to change its parameters.
GLuint makeTexture(GLint internalFormat, int width, int height, GLenum format, GLenum type) {
    GLuint texture = 0;
    GenTextures(1, &texture);
    BindTexture(GL_TEXTURE_2D, texture);
    TexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Tests whichever framebuffer is bound, so the status is read before framebuffer 0 is bound again.
bool complete(const char* what) {
    const GLenum status = CheckFramebufferStatus(GL_FRAMEBUFFER);
    BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::error(std::string(what) + " framebuffer incomplete: " + std::to_string(status));
    return false;
}

} // namespace

bool Target::ensure(int width, int height, bool withDepth) {
    if (framebuffer_ && width == width_ && height == height_ && withDepth == withDepth_)
        return true;
    release();
    // Stored after release(), which zeroes the size.
    width_ = width;
    height_ = height;
    withDepth_ = withDepth;
    colour_ = makeTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE);
    GenFramebuffers(1, &framebuffer_);
    BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (withDepth) {
        GenRenderbuffers(1, &depth_);
        BindRenderbuffer(GL_RENDERBUFFER, depth_);
        RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    return complete("picture");
}

// The viewport is not part of a framebuffer object, so it has to be set along with it.
void Target::bind() const {
    BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    Viewport(0, 0, width_, height_);
}

// Zeroing the handles makes a second call delete nothing and makes the next ensure() rebuild.
void Target::release() {
    if (depth_) DeleteRenderbuffers(1, &depth_);
    if (colour_) DeleteTextures(1, &colour_);
    if (framebuffer_) DeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool ShadowMap::ensure(int size, bool smooth) {
    if (framebuffer_ && size == size_ && smooth == smooth_) return true;
    release();
    size_ = size;
    smooth_ = smooth;
    depth_ = makeTexture(GL_DEPTH_COMPONENT24, size, size, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    // Replaces the linear filter that makeTexture() set; the texture is still bound.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Lookups now return the outcome of reference <= stored depth instead of the depth itself.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GenFramebuffers(1, &framebuffer_);
    BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE; // depth only
    // With no colour attachment, the default draw buffer would name an attachment that does not
    // exist.
    DrawBuffers(1, &none);
    ReadBuffer(GL_NONE);
    return complete("shadow");
}

void ShadowMap::bind() const {
    BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    Viewport(0, 0, size_, size_);
}

void ShadowMap::release() {
    if (depth_) DeleteTextures(1, &depth_);
    if (framebuffer_) DeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = depth_ = 0;
    size_ = 0;
}

void copyColour(GLuint from, GLuint to, int width, int height) {
    BindFramebuffer(GL_READ_FRAMEBUFFER, from);
    BindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void scaleColour(GLuint from, int fromWidth, int fromHeight, GLuint to, int toWidth, int toHeight) {
    BindFramebuffer(GL_READ_FRAMEBUFFER, from);
    BindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // Equal sizes need no blending, so texels are copied exactly; 640x360 to 1280x720 takes the
    // linear filter.
    const GLenum filter = fromWidth == toWidth && fromHeight == toHeight ? GL_NEAREST : GL_LINEAR;
    BlitFramebuffer(0, 0, fromWidth, fromHeight, 0, 0, toWidth, toHeight, GL_COLOR_BUFFER_BIT,
                    filter);
    BindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace rl::gl
