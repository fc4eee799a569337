#include "content/terrain/TerrainDescription.h"

#include <utility>

#include "content/terrain/PropPlacement.h"
#include "content/terrain/TerrainShape.h"

namespace rl {

TerrainDescription describeTerrain(Environment biome, uint64_t seed) {
    HeightField heights = generateHeightField(biome, seed);
    TerrainPalette palette = paletteFor(biome);
    TerrainMesh mesh = buildMesh(heights, palette);
    std::vector<Prop> props = placeProps(biome, heights, seed);
    return {biome, seed, std::move(heights), palette, std::move(mesh), std::move(props)};
}

} // namespace rl
