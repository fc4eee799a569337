/*
 * Builds repeatable 2D noise from an integer hash. The hash picks a gradient direction for each
 * corner of the cell around a point, and sample() blends the four corner contributions. octave()
 * scales and shifts the point before sampling, and fractal() and ridged() add up octaves whose
 * weights are multiplied by gain each step.
 */
#include "content/terrain/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rl {

namespace {

std::array<Vec2, 16> makeGradients() {
    // Sixteen evenly spaced unit directions; a table keeps trigonometry out of the inner loop.
    constexpr std::array<float, 16> cosines{1.0f,  0.92387953f,  0.70710678f,  0.38268343f,
                                            0.0f,  -0.38268343f, -0.70710678f, -0.92387953f,
                                            -1.0f, -0.92387953f, -0.70710678f, -0.38268343f,
                                            0.0f,  0.38268343f,  0.70710678f,  0.92387953f};
    std::array<Vec2, 16> gradients{};
    for (std::size_t i = 0; i < gradients.size(); ++i) {
        // The sine is the cosine a quarter turn earlier, and adding 12 modulo 16 steps back 4
        // entries without going negative: i = 4 reads cosines[0] and gives (0, 1).
        gradients[i] = Vec2(cosines[i], cosines[(i + 12) % 16]);
    }
    return gradients;
}

const std::array<Vec2, 16> Gradients = makeGradients();

float fade(float t) {
    // This quintic has zero first and second derivatives at 0 and 1, so neighbouring cells join
    // without creases.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float cornerContribution(int32_t ix, int32_t iy, Vec2 offset, uint32_t seed) {
    const Vec2 g = Gradients[latticeHash(ix, iy, seed) & 15u];
    return g.x * offset.x + g.y * offset.y;
}

} // namespace

uint32_t latticeHash(int32_t x, int32_t y, uint32_t seed) {
    // The casts to unsigned make negative coordinates and overflowing products wrap in a defined
    // way.
    uint32_t h = seed ^ (static_cast<uint32_t>(x) * 0x27d4eb2du);
    h ^= static_cast<uint32_t>(y) * 0x165667b1u + 0x9e3779b9u + (h << 6) + (h >> 2);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float latticeSigned(int32_t x, int32_t y, uint32_t seed) {
    // The top 24 bits fit a float exactly; 0 maps to -1 and 16777215 to 1.
    return static_cast<float>(latticeHash(x, y, seed) >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

float smoothstep(float edge0, float edge1, float x) {
    // The edges must differ, since their difference is the divisor. For edges 2 and 4, x = 3 gives
    // t = 0.5 and a result of 0.5.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float GradientNoise::sample(Vec2 p) const {
    // floor, unlike a plain cast, rounds down below zero: -0.25 lies in cell -1 with fraction
    // 0.75, so the pattern continues across the origin.
    const float fx = std::floor(p.x);
    const float fy = std::floor(p.y);
    const auto ix = static_cast<int32_t>(fx);
    const auto iy = static_cast<int32_t>(fy);
    const Vec2 f(p.x - fx, p.y - fy);

    // Each corner is dotted with the offset from that corner to the point, so the noise is 0 at
    // whole-number points.
    const float n00 = cornerContribution(ix, iy, f, seed_);
    const float n10 = cornerContribution(ix + 1, iy, f - Vec2(1, 0), seed_);
    const float n01 = cornerContribution(ix, iy + 1, f - Vec2(0, 1), seed_);
    const float n11 = cornerContribution(ix + 1, iy + 1, f - Vec2(1, 1), seed_);

    const float u = fade(f.x);
    const float v = fade(f.y);
    const float bottom = n00 + (n10 - n00) * u;
    const float top = n01 + (n11 - n01) * u;
    // Raw 2D gradient noise peaks near +-0.7; stretch it to about +-1.
    return (bottom + (top - bottom) * v) * 1.41421356f;
}

float GradientNoise::octave(Vec2 p, int index) const {
    // Each octave gets its own offset so lattice zeros never line up across octaves.
    const auto i = static_cast<int32_t>(index);
    const Vec2 shift(latticeSigned(i, 17, seed_) * 97.0f, latticeSigned(i, 31, seed_) * 97.0f);
    const float frequency = std::ldexp(1.0f, index);
    return sample(p * frequency + shift);
}

float GradientNoise::fractal(Vec2 p, int octaves, float gain) const {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * octave(p, i);
        total += amplitude;
        amplitude *= gain;
    }
    // Dividing by the summed weights keeps the range the same for any octave count: three octaves
    // at gain 0.5 divide by 1.75. With no octaves the result is 0.
    return total > 0.0f ? sum / total : 0.0f;
}

float GradientNoise::ridged(Vec2 p, int octaves, float gain) const {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // The crest is 1 where the octave crosses zero and drops as it moves away on either side,
        // which folds smooth noise into ridges.
        const float crest = 1.0f - std::abs(octave(p, i));
        sum += amplitude * crest * crest;
        total += amplitude;
        amplitude *= gain;
    }
    return total > 0.0f ? std::min(1.0f, sum / total) : 0.0f;
}

} // namespace rl
