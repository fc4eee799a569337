/*
 * Keeps the GL entry points in one macro table, where a row holds the return type, the name
 * without its "gl" prefix and the parenthesised parameters. The table is expanded three times:
 * into extern declarations here, then into null definitions and lookups in the source file, so a
 * function is added by adding one row. Code in this namespace calls through the pointers with
 * ordinary call syntax. load() must have succeeded with a context current before that, and isEs()
 * and shaderHeader() have a meaningful answer only afterwards.
 */
#pragma once
// The OpenGL 3.3 core / ES 3.0 functions the renderer uses, loaded at run time through the
// window's GL loader. Types and constants come from SDL's GL header; the functions are ours
// (rl::gl::Clear rather than glClear), so nothing links against a GL library.
#include <SDL_opengl.h>

#include <string>

namespace rl::gl {

// clang-format off
#define RL_GL_FUNCTIONS(X) \
    X(void, ActiveTexture, (GLenum texture)) \
    X(void, AttachShader, (GLuint program, GLuint shader)) \
    X(void, BindBuffer, (GLenum target, GLuint buffer)) \
    X(void, BindFramebuffer, (GLenum target, GLuint framebuffer)) \
    X(void, BindRenderbuffer, (GLenum target, GLuint renderbuffer)) \
    X(void, BindTexture, (GLenum target, GLuint texture)) \
    X(void, BindVertexArray, (GLuint array)) \
    X(void, BlendFunc, (GLenum sfactor, GLenum dfactor)) \
    X(void, BlitFramebuffer, (GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, \
                              GLint dx1, GLint dy1, GLbitfield mask, GLenum filter)) \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage)) \
    X(void, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data)) \
    X(GLenum, CheckFramebufferStatus, (GLenum target)) \
    X(void, Clear, (GLbitfield mask)) \
    X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a)) \
    X(void, ColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a)) \
    X(void, CompileShader, (GLuint shader)) \
    X(GLuint, CreateProgram, (void)) \
    X(GLuint, CreateShader, (GLenum type)) \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers)) \
    X(void, DeleteFramebuffers, (GLsizei n, const GLuint* framebuffers)) \
    X(void, DeleteProgram, (GLuint program)) \
    X(void, DeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers)) \
    X(void, DeleteShader, (GLuint shader)) \
    X(void, DeleteTextures, (GLsizei n, const GLuint* textures)) \
    X(void, DeleteVertexArrays, (GLsizei n, const GLuint* arrays)) \
    X(void, DepthFunc, (GLenum func)) \
    X(void, DepthMask, (GLboolean flag)) \
    X(void, Disable, (GLenum cap)) \
    X(void, DrawBuffers, (GLsizei n, const GLenum* buffers)) \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count)) \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices)) \
    X(void, DrawElementsInstanced, (GLenum mode, GLsizei count, GLenum type, const void* indices, \
                                    GLsizei instances)) \
    X(void, Enable, (GLenum cap)) \
    X(void, EnableVertexAttribArray, (GLuint index)) \
    X(void, Finish, (void)) \
    X(void, FramebufferRenderbuffer, (GLenum target, GLenum attachment, GLenum rbTarget, \
                                      GLuint renderbuffer)) \
    X(void, FramebufferTexture2D, (GLenum target, GLenum attachment, GLenum texTarget, \
                                   GLuint texture, GLint level)) \
    X(void, FrontFace, (GLenum mode)) \
    X(void, GenBuffers, (GLsizei n, GLuint* buffers)) \
    X(void, GenFramebuffers, (GLsizei n, GLuint* framebuffers)) \
    X(void, GenRenderbuffers, (GLsizei n, GLuint* renderbuffers)) \
    X(void, GenTextures, (GLsizei n, GLuint* textures)) \
    X(void, GenVertexArrays, (GLsizei n, GLuint* arrays)) \
    X(GLenum, GetError, (void)) \
    X(void, GetIntegerv, (GLenum pname, GLint* data)) \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei size, GLsizei* length, GLchar* log)) \
    X(void, GetProgramiv, (GLuint program, GLenum pname, GLint* params)) \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei size, GLsizei* length, GLchar* log)) \
    X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint* params)) \
    X(const GLubyte*, GetString, (GLenum name)) \
    X(GLint, GetUniformLocation, (GLuint program, const GLchar* name)) \
    X(void, LinkProgram, (GLuint program)) \
    X(void, PixelStorei, (GLenum pname, GLint param)) \
    X(void, PolygonOffset, (GLfloat factor, GLfloat units)) \
    X(void, ReadBuffer, (GLenum mode)) \
    X(void, ReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, \
                         void* pixels)) \
    X(void, RenderbufferStorage, (GLenum target, GLenum format, GLsizei w, GLsizei h)) \
    X(void, Scissor, (GLint x, GLint y, GLsizei w, GLsizei h)) \
    X(void, ShaderSource, (GLuint shader, GLsizei count, const GLchar* const* string, \
                           const GLint* length)) \
    X(void, TexImage2D, (GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, \
                         GLint border, GLenum format, GLenum type, const void* pixels)) \
    X(void, TexParameteri, (GLenum target, GLenum pname, GLint param)) \
    X(void, TexSubImage2D, (GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, \
                            GLenum format, GLenum type, const void* pixels)) \
    X(void, Uniform1f, (GLint location, GLfloat v0)) \
    X(void, Uniform1i, (GLint location, GLint v0)) \
    X(void, Uniform2f, (GLint location, GLfloat v0, GLfloat v1)) \
    X(void, Uniform2fv, (GLint location, GLsizei count, const GLfloat* value)) \
    X(void, Uniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2)) \
    X(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat* value)) \
    X(void, Uniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3)) \
    X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* value)) \
    X(void, UniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, \
                               const GLfloat* value)) \
    X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, \
                               const GLfloat* value)) \
    X(void, UseProgram, (GLuint program)) \
    X(void, VertexAttribDivisor, (GLuint index, GLuint divisor)) \
    X(void, VertexAttribPointer, (GLuint index, GLint size, GLenum type, GLboolean normalized, \
                                  GLsizei stride, const void* pointer)) \
    X(void, Viewport, (GLint x, GLint y, GLsizei w, GLsizei h))
// clang-format on

#define RL_GL_DECLARE(ret, name, params) extern ret(APIENTRY* name) params;
// The row X(void, Clear, (GLbitfield mask)) becomes "extern void(APIENTRY* Clear) (GLbitfield
// mask);". Without extern, each source file including this header would define its own pointer and
// the link would fail on duplicates. APIENTRY carries the platform's calling convention, which has
// to match the driver's. The parentheses around a row's parameters keep their commas inside one
// macro argument. A row's types must match the real GL signature, since the address is cast to
// them unchecked. RL_GL_FUNCTIONS stays defined after this because the source file expands it
// again.
RL_GL_FUNCTIONS(RL_GL_DECLARE)
#undef RL_GL_DECLARE

using ProcLoader = void* (*)(const char* name);

// Loads every function through `loader` (SDL_GL_GetProcAddress by default) for the current
// context. False, with the missing names logged, when one is absent.
bool load(ProcLoader loader = nullptr);
// True when the last load() found the whole table; false before the first one. A failed load
// leaves the pointers it did find set and the missing ones null, so testing a single pointer does
// not answer this. The ES flag is updated only by a complete load: after a failed one, isEs() and
// shaderHeader() still answer as they did before it.
bool loaded();

// True when the current context is OpenGL ES.
bool isEs();
// The first lines every shader starts with for the current context.
std::string shaderHeader();

} // namespace rl::gl
