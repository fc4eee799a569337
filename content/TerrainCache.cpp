#include "content/TerrainCache.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>

#include "engine/core/World.h"

namespace rl {
namespace {

// The variant each ground builds in one world.
struct ChosenLayouts {
    std::array<int, 3> variant{};
};

} // namespace

const TerrainDescription& terrainFor(TerrainLayout layout) {
    static std::map<std::pair<int, int>, std::unique_ptr<TerrainDescription>> cache;
    // The menu's backdrop terrain may be made ahead on a worker thread.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const LayoutPlan& plan = layoutPlan(layout);
    // Unknown variants read as layout 0, so they share its entry.
    const int variant = &plan == &layoutPlan({layout.biome, 0}) ? 0 : layout.variant;
    auto& slot = cache[{static_cast<int>(layout.biome), variant}];
    if (!slot) slot = std::make_unique<TerrainDescription>(describeTerrain(plan));
    return *slot;
}

const TerrainDescription& terrainFor(Environment biome) {
    return terrainFor(TerrainLayout{biome, 0});
}

float groundHeight(TerrainLayout layout, float x, float z) {
    return terrainFor(layout).heights.height(x, z);
}

float groundHeight(Environment biome, float x, float z) {
    return groundHeight(TerrainLayout{biome, 0}, x, z);
}

void chooseTerrainLayout(World& world, TerrainLayout layout) {
    world.services.local<ChosenLayouts>().variant[static_cast<size_t>(layout.biome)] =
        layout.variant;
}

TerrainLayout chosenTerrainLayout(World& world, Environment biome) {
    return {biome, world.services.local<ChosenLayouts>().variant[static_cast<size_t>(biome)]};
}

} // namespace rl
