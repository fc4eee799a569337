#pragma once
// The textures of the sprites Image widgets show, uploaded once per sprite revision and
// dropped when the sprite leaves its library.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/gl/GlApi.h"

namespace rl {
class SpriteLibrary;
}

namespace rl::gl {

class SpriteTextures {
public:
    SpriteTextures() = default;
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture of `name` in `library`, uploaded when new or changed; 0 when there is none.
    GLuint texture(const SpriteLibrary& library, std::string_view name);
    // Deletes the textures of sprites no longer in `library`.
    void dropMissing(const SpriteLibrary& library);

private:
    struct Entry {
        GLuint texture = 0;
        std::uint64_t revision = 0;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace rl::gl
