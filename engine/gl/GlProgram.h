#pragma once
// A linked shader program with its uniform locations looked up once.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/gl/GlApi.h"

namespace rl::gl {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles both stages (the context's header is prepended) and links; logs and returns
    // false on failure.
    bool build(std::string_view name, std::string_view vertexSource,
               std::string_view fragmentSource);
    bool valid() const { return id_ != 0; }
    void use() const { UseProgram(id_); }

    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, Vec2 v);
    void set(const char* name, Vec3 v);
    void set(const char* name, Vec4 v);
    void set(const char* name, const glm::mat3& m);
    void set(const char* name, const Mat4& m);
    // The first `count` elements of a uniform array.
    void set(const char* name, const Vec2* values, int count);
    void set(const char* name, const Vec3* values, int count);
    void set(const char* name, const Vec4* values, int count);

private:
    GLint location(const char* name);

    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace rl::gl
