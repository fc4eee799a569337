/*
 * Keeps a world's named pictures in a map, stamping each stored one with a number from a counter
 * shared by the whole library.
 */
#include "engine/ui/Sprites.h"

#include "engine/core/World.h"

namespace rl {

SpriteLibrary& SpriteLibrary::of(const World& world) {
    return world.services.local<SpriteLibrary>();
}

const Sprite& SpriteLibrary::put(const std::string& name, Sprite sprite) {
    // Replaces the caller's revision; the counter outlives remove(), so a name stored again still
    // gets a new number.
    sprite.revision = ++lastRevision_;
    Sprite& stored = sprites_[name];
    stored = std::move(sprite);
    return stored;
}

const Sprite* SpriteLibrary::find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

void SpriteLibrary::remove(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) sprites_.erase(it);
}

} // namespace rl
