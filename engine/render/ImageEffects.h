#pragma once
// Full-screen effects applied to a camera's picture. Each is on while its component is enabled.
#include "engine/core/Component.h"

namespace rl {

// Inverts the picture's colours, mixed in by fade (0 none .. 1 fully inverted).
class ColorInvertFilter : public Component {
public:
    float fade = 1.0f;
};

// Lets the background (the sky) show through this camera's scene: 0 opaque .. 1 only sky.
class SeeThroughEffect : public Component {
public:
    float transparency = 0.5f;
};

// Smears movement by blending each frame with the previous ones.
class MotionBlur : public Component {
public:
    float blurAmount = 0.6f; // share of the previous frames kept, 0..0.95
};

} // namespace rl
