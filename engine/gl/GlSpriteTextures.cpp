/*
 * Keeps one GL texture per sprite name and uploads it again when the sprite's revision changes.
 * Entries are keyed by name alone, so one object should serve a single library. Its methods and
 * destructor need the GL context current.
 */
#include "engine/gl/GlSpriteTextures.h"

#include "engine/ui/Sprites.h"

namespace rl::gl {

SpriteTextures::~SpriteTextures() {
    for (auto& [name, entry] : entries_)
        DeleteTextures(1, &entry.texture);
}

GLuint SpriteTextures::texture(const SpriteLibrary& library, std::string_view name) {
    const Sprite* sprite = library.find(name);
    // The size is multiplied as size_t, so large dimensions do not overflow int, and TexImage2D
    // cannot read past the pixels.
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 ||
        sprite->rgba.size() < static_cast<size_t>(sprite->width) * sprite->height * 4)
        return 0;
    auto it = entries_.find(name);
    if (it == entries_.end()) it = entries_.emplace(std::string(name), Entry{}).first;
    Entry& entry = it->second;
    // Nothing is bound on this path, so callers must bind the returned texture themselves.
    if (entry.texture && entry.revision == sprite->revision) return entry.texture;
    if (!entry.texture) GenTextures(1, &entry.texture);
    BindTexture(GL_TEXTURE_2D, entry.texture);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width, sprite->height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, sprite->rgba.data());
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.revision = sprite->revision;
    return entry.texture;
}

void SpriteTextures::dropMissing(const SpriteLibrary& library) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (library.find(it->first)) {
            ++it;
            continue;
        }
        DeleteTextures(1, &it->second.texture);
        it = entries_.erase(it);
    }
}

} // namespace rl::gl
