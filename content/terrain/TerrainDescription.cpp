/*
 * Turns a layout plan into all the data of a terrain scene by running the generation stages in
 * order.
 */
#include "content/terrain/TerrainDescription.h"

#include <utility>

#include "content/terrain/PropPlacement.h"

namespace rl {

TerrainDescription describeTerrain(const LayoutPlan& plan) {
    HeightField heights = generateHeightField(plan.biome, plan.seed);
    // Changes the heights in place, so it has to run before the mesh and the props read them.
    std::vector<WaterBody> water = shapeForLayout(heights, plan);
    TerrainPalette palette = paletteFor(plan.biome);
    TerrainMesh mesh = buildMesh(heights, palette);
    std::vector<Prop> props = placeProps(plan, heights, water);
    return {plan.biome,      plan.seed,        std::move(heights), palette,
            std::move(mesh), std::move(props), std::move(water)};
}

TerrainDescription describeTerrain(Environment biome, uint64_t seed) {
    return describeTerrain(randomLayoutPlan(biome, seed));
}

} // namespace rl
