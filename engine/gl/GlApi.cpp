/*
 * Gives the table of GL function pointers its storage and fills it from a loader, gathering the
 * names it cannot find. A complete load also reads the version string, which later picks the
 * shader header. The flags and pointers are process-wide, so they describe the last load, not a
 * particular window.
 */
#include "engine/gl/GlApi.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"

namespace rl::gl {

#define RL_GL_DEFINE(ret, name, params) ret(APIENTRY* name) params = nullptr;
// Pointers start null, so a GL call made before load() goes through a null pointer.
RL_GL_FUNCTIONS(RL_GL_DEFINE)
#undef RL_GL_DEFINE

namespace {
bool allLoaded = false;
bool esContext = false;

template <class Fn>
bool resolve(Fn& fn, ProcLoader loader, const char* name, std::string& missing) {
    // The loader returns an untyped address; the cast takes its signature from the table row, and
    // nothing checks that the two agree.
    fn = reinterpret_cast<Fn>(loader(name));
    if (fn) return true;
    missing += missing.empty() ? name : std::string(", ") + name;
    return false;
}
} // namespace

bool load(ProcLoader loader) {
    if (!loader) loader = SDL_GL_GetProcAddress;
    std::string missing;
    bool ok = true;
// resolve() stands left of && so it still runs after a failure: one log line then names all the
// missing functions.
#define RL_GL_RESOLVE(ret, name, params) ok = resolve(name, loader, "gl" #name, missing) && ok;
    RL_GL_FUNCTIONS(RL_GL_RESOLVE)
#undef RL_GL_RESOLVE
    allLoaded = ok;
    if (!ok) {
        Log::error("OpenGL functions missing: " + missing);
        return false;
    }
    // GetString is itself a loaded pointer, so this has to follow the check above. A null version
    // counts as desktop GL.
    const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    esContext = version && std::strstr(version, "OpenGL ES") != nullptr;
    return true;
}

bool loaded() {
    return allLoaded;
}
bool isEs() {
    return esContext;
}

std::string shaderHeader() {
    // ES fragment shaders have no default precision for floats or shadow samplers, so the header
    // sets them. #version must come before any other shader code.
    if (esContext)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

} // namespace rl::gl
