#pragma once
// How a mesh surface looks: its colour times a tint (the tint is what game code animates,
// e.g. a hit flash), lit by the sun or unlit, and how see-through it is.
#include <string>

#include "engine/core/Colour.h"
#include "engine/core/Math.h"

namespace rl {

struct Material {
    Colour colour;
    Colour tintColour;
    std::string texture;      // named texture; empty uses the mesh's vertex colours only
    Vec2 textureOffset{0.0f}; // where the texture starts, in texture widths (scrolling water)
    bool unlit = false;
    float transparency = 0.0f; // 0 opaque .. 1 invisible

    // colour * tint, with the transparency folded into alpha.
    Colour finalColour() const {
        return {colour.r * tintColour.r, colour.g * tintColour.g, colour.b * tintColour.b,
                colour.a * tintColour.a * (1.0f - transparency)};
    }
    bool isTransparent() const { return finalColour().a < 1.0f; }
};

} // namespace rl
