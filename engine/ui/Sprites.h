#pragma once
// Pictures that Image widgets show by name (Image::sprite). Game code puts decoded pixels here;
// the renderer uploads each one once per revision. Each world has its own library.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace rl {

class World;

struct Sprite {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes, top row first
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    std::uint64_t revision = 0; // set by the library: changes whenever the name gets new pixels
};

class SpriteLibrary {
public:
    static SpriteLibrary& of(const World& world);

    // Stores the sprite under `name`, replacing one stored before.
    const Sprite& put(const std::string& name, Sprite sprite);
    const Sprite* find(std::string_view name) const;
    void remove(std::string_view name);

private:
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::uint64_t lastRevision_ = 0;
};

} // namespace rl
