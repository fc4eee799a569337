/*
 * Builds a GL program from a vertex and a fragment source and sets its uniforms by name. build
 * compiles both stages, links them and takes over the new program only when everything succeeded;
 * failures are logged and reported as false. The set overloads look locations up through a cache
 * and write to whichever program is in use, so this one must be made current before they are
 * called.
 */
#include "engine/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace rl::gl {

namespace {

// Puts the shared header in front of the body and returns 0 on failure, after logging the driver's
// message, which is cut to fit the buffer.
GLuint compile(std::string_view programName, GLenum stage, std::string_view body) {
    const std::string source = shaderHeader() + std::string(body);
    const GLchar* text = source.c_str();
    const GLuint shader = CreateShader(stage);
    ShaderSource(shader, 1, &text, nullptr);
    CompileShader(shader);
    GLint ok = GL_FALSE;
    GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[2048] = {};
    GetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::error(std::string("shader ") + std::string(programName) +
               (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + log);
    DeleteShader(shader);
    return 0;
}

} // namespace

Program::~Program() {
    if (id_) DeleteProgram(id_);
}

bool Program::build(std::string_view name, std::string_view vertexSource,
                    std::string_view fragmentSource) {
    // Both stages are compiled before either is checked, so one attempt logs the errors of both.
    const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) DeleteShader(vs);
        if (fs) DeleteShader(fs);
        return false;
    }
    const GLuint program = CreateProgram();
    AttachShader(program, vs);
    AttachShader(program, fs);
    LinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = GL_FALSE;
    GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        GetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::error(std::string("shader ") + std::string(name) + " does not link: " + log);
        DeleteProgram(program);
        return false;
    }
    id_ = program;
    // Locations belong to one linked program, so those remembered from an earlier build no longer
    // apply.
    locations_.clear();
    return true;
}

// A name the program does not use yields -1, which is cached too; GL silently ignores writes to
// that location.
GLint Program::location(const char* name) {
    auto it = locations_.find(name);
    if (it == locations_.end()) it = locations_.emplace(name, GetUniformLocation(id_, name)).first;
    return it->second;
}

void Program::set(const char* name, int v) {
    Uniform1i(location(name), v);
}
void Program::set(const char* name, float v) {
    Uniform1f(location(name), v);
}
void Program::set(const char* name, Vec2 v) {
    Uniform2f(location(name), v.x, v.y);
}
void Program::set(const char* name, Vec3 v) {
    Uniform3f(location(name), v.x, v.y, v.z);
}
void Program::set(const char* name, Vec4 v) {
    Uniform4f(location(name), v.x, v.y, v.z, v.w);
}
// No transpose is needed: glm stores matrices by column, as GL expects.
void Program::set(const char* name, const glm::mat3& m) {
    UniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void Program::set(const char* name, const Mat4& m) {
    UniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}
// The count check, here and in the two overloads below, keeps values[0] from being read for an
// empty list.
void Program::set(const char* name, const Vec2* values, int count) {
    if (count > 0) Uniform2fv(location(name), count, glm::value_ptr(values[0]));
}
void Program::set(const char* name, const Vec3* values, int count) {
    if (count > 0) Uniform3fv(location(name), count, glm::value_ptr(values[0]));
}
void Program::set(const char* name, const Vec4* values, int count) {
    if (count > 0) Uniform4fv(location(name), count, glm::value_ptr(values[0]));
}

} // namespace rl::gl
