/*
 * Draws every number from one shared generator that starts from a fixed seed, so each call moves
 * the sequence on for all later callers.
 */
#include "engine/core/Random.h"

#include <glm/geometric.hpp>

namespace rl {
namespace {

// xoshiro256** seeded through splitmix64: fast, and the same sequence on every platform.
struct Generator {
    uint64_t s[4];
    explicit Generator(uint64_t seedValue) { reseed(seedValue); }
    void reseed(uint64_t x) {
        for (auto& word : s) {
            // Stepping before mixing gives four different words even for seed 0. The generator
            // needs this, since an all-zero state would yield only zeros.
            x += 0x9E3779B97F4A7C15ull;
            uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t next() {
        const uint64_t result = rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Generator& generator() {
    static Generator g(0x5EED);
    return g;
}

// Uniform in [0, 1), 24 bits of precision like a float mantissa.
float unit() {
    // The shift leaves 0 to 16777215, which a float holds exactly, so the result stops just short
    // of 1.
    return static_cast<float>(generator().next() >> 40) * (1.0f / 16777216.0f);
}

} // namespace

void Random::seed(uint64_t seedValue) {
    generator().reseed(seedValue);
}
uint64_t Random::next() {
    return generator().next();
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first because the distance can exceed an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // With lo = -2 and hi = 3 the span is 5, the remainder 0 to 4 and the result -2 to 2.
    return static_cast<int>(lo + static_cast<int64_t>(generator().next() % span));
}

float Random::range(float lo, float hi) {
    // The top value is included: 2^24 + 1 steps over [lo, hi].
    const float t = static_cast<float>(generator().next() % 16777217ull) / 16777216.0f;
    return lo + (hi - lo) * t;
}

float Random::value() {
    return range(0.0f, 1.0f);
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(unit() * 2 - 1, unit() * 2 - 1, unit() * 2 - 1);
        // Points in the cube's corners are drawn again rather than scaled inwards, which keeps the
        // density even; the number of draws used therefore varies.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        glm::vec2 p(unit() * 2 - 1, unit() * 2 - 1);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

} // namespace rl
