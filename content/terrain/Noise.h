#pragma once
// Seeded 2D gradient noise and the fractal sums the terrain shapes are made of. Stateless
// apart from the seed: the same seed and point always give the same value.
#include <cstdint>

#include "engine/core/Math.h"

namespace rl {

// Well-mixed 32-bit hash of a lattice point; also used to jitter per-face colours.
uint32_t latticeHash(int32_t x, int32_t y, uint32_t seed);
// The hash mapped to [-1, 1].
float latticeSigned(int32_t x, int32_t y, uint32_t seed);

// 0 below edge0, 1 above edge1, an S-curve between; how noise is turned into masks and bands.
float smoothstep(float edge0, float edge1, float x);

class GradientNoise {
public:
    explicit GradientNoise(uint32_t seed) : seed_(seed) {}

    float sample(Vec2 p) const;                                  // about [-1, 1], zero mean
    float fractal(Vec2 p, int octaves, float gain = 0.5f) const; // about [-1, 1]
    // Sharp crests at 1, broad troughs toward 0: dunes and mountain ridges.
    float ridged(Vec2 p, int octaves, float gain = 0.5f) const;

private:
    float octave(Vec2 p, int index) const;

    uint32_t seed_;
};

} // namespace rl
