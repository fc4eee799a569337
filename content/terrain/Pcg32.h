#pragma once
// Small seeded generator owned by the terrain code, so a terrain depends only on its seed and
// not on who else drew from the game's shared random state.
#include <cstdint>

namespace rl {

class Pcg32 {
public:
    explicit Pcg32(uint64_t seed, uint64_t stream = 0);

    uint32_t next();
    float unit();                    // [0, 1)
    float range(float lo, float hi); // [lo, hi)
    int range(int lo, int hi);       // [lo, hi); lo when hi <= lo

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};

} // namespace rl
