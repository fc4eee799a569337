#include "content/TerrainCache.h"

#include <array>
#include <memory>

namespace rl {
namespace {
// The seeds the shipped levels were laid out on.
constexpr std::array<uint64_t, 3> BiomeSeeds{11, 23, 37};
} // namespace

const TerrainDescription& terrainFor(Environment biome) {
    static std::array<std::unique_ptr<TerrainDescription>, 3> cache;
    auto& slot = cache[static_cast<size_t>(biome)];
    if (!slot)
        slot = std::make_unique<TerrainDescription>(
            describeTerrain(biome, BiomeSeeds[static_cast<size_t>(biome)]));
    return *slot;
}

float groundHeight(Environment biome, float x, float z) {
    return terrainFor(biome).heights.height(x, z);
}

} // namespace rl
