/*
 * Implements the PCG32 generator: each draw advances a 64-bit linear congruential state and
 * scrambles the old state into 32 bits, and the float and integer helpers are built on that draw.
 */
#include "content/terrain/Pcg32.h"

namespace rl {

// The increment has to be odd for the full period, so stream 3 becomes 7.
Pcg32::Pcg32(uint64_t seed, uint64_t stream) : increment_((stream << 1u) | 1u) {
    next();
    state_ += seed;
    next();
}

uint32_t Pcg32::next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ull + increment_;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for 32 bits, into 0 when rotation is 0.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Pcg32::unit() {
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

float Pcg32::range(float lo, float hi) {
    return lo + (hi - lo) * unit();
}

int Pcg32::range(int lo, int hi) {
    // Returns before drawing, so an empty range does not advance the sequence.
    if (hi <= lo) return lo;
    const auto span = static_cast<uint32_t>(hi - lo);
    return lo + static_cast<int>(next() % span);
}

} // namespace rl
