#pragma once
// Full-screen effects applied to a camera's picture. Each is on while its component is enabled.
#include <cstdint>

#include "engine/core/Colour.h"
#include "engine/core/Component.h"

namespace rl {

// Inverts the picture's colours, mixed in by fade (0 none .. 1 fully inverted). The inverted
// picture may first be turned grey (grey 0 keeps its colours .. 1 all grey) and is then tinted.
class ColorInvertFilter : public Component {
public:
    float fade = 1.0f;
    float grey = 0.0f;
    Colour tint;
};

// Lets what is hidden show through this camera's scene, mixed in by transparency (0 opaque ..
// 1 fully shown). Without layers that is the background (the sky); with layers it is the
// objects on them, drawn over the finished picture (after the other effects) wherever they
// are, even behind walls.
class SeeThroughEffect : public Component {
public:
    float transparency = 0.5f;
    std::uint32_t layers = 0;
};

// Smears movement by blending each frame with the previous ones.
class MotionBlur : public Component {
public:
    float blurAmount = 0.6f; // share of the previous frames kept, 0..0.95
};

} // namespace rl
