#pragma once
// The one seedable random generator of the game. Tests and scenarios seed it.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rl {

class Random {
public:
    static void seed(uint64_t seed);
    static int range(int lo, int hi);       // [lo, hi); returns lo when hi <= lo
    static float range(float lo, float hi); // [lo, hi]
    static float value();                   // [0, 1]
    static glm::vec3 insideUnitSphere();
    static glm::vec2 insideUnitCircle();
    static uint64_t next(); // raw 64 bits
};

} // namespace rl
