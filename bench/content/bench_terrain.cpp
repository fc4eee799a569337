// Loading a terrain scene: generating its description (once per process), and building the
// scene with its colliders and nav mesh, with and without the nav cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "content/Game.h"
#include "content/TerrainCache.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "state/Terrain.h"

using namespace rl;

namespace {

// The benchmark's argument picks the terrain.
const TerrainName& terrainOf(const benchmark::State& state) {
    // at() throws for an index outside the table, and a negative argument becomes a huge size_t
    // and throws as well.
    return TerrainNames.at(static_cast<size_t>(state.range(0)));
}

// The process id keeps benchmarks running side by side out of each other's folders, while each
// call within one process gives the same path.
std::filesystem::path scratch() {
    return std::filesystem::temp_directory_path() /
           ("ridgeline-bench-terrain-" + std::to_string(::getpid()));
}

// The step belongs to the measured load, so work the scene does in its first frame is counted too.
void loadOnce(World& world, std::string_view name) {
    world.loadScene(std::string(name));
    world.step(1 / 60.f);
}

void BM_DescribeTerrain(benchmark::State& state) {
    const TerrainName& terrain = terrainOf(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(describeTerrain(terrain.environment, 11));
    state.SetLabel(std::string(terrain.name));
}

void BM_LoadTerrain(benchmark::State& state, bool cached) {
    Log::setStderrEnabled(false);
    const auto [name, environment] = terrainOf(state);
    World world;
    assembleGame(world);
    terrainFor(environment); // generation is measured on its own
    for (auto _ : state) {
        // Untimed: the data folder is emptied so that no nav cache survives from the previous
        // pass.
        state.PauseTiming();
        std::filesystem::remove_all(scratch());
        DataFolder::setCurrent(DataFolder::resolve(scratch().string()));
        // This first load fills the cache that the timed load then reads.
        if (cached) loadOnce(world, name);
        // Moves to another scene, so the timed load always starts from the same place, cached or
        // not.
        world.loadScene("FPS_Menu");
        world.step(1 / 60.f);
        state.ResumeTiming();
        loadOnce(world, name);
    }
    std::filesystem::remove_all(scratch());
    state.SetLabel(std::string(name) + (cached ? " with nav cache" : " baking the nav mesh"));
}

} // namespace

// DenseRange includes both ends, so the last index is wanted: three terrains would give 0 to 2.
constexpr int LastTerrain = static_cast<int>(TerrainNames.size()) - 1;

BENCHMARK(BM_DescribeTerrain)->DenseRange(0, LastTerrain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadTerrain, baking, false)
    ->DenseRange(0, LastTerrain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LoadTerrain, cached, true)
    ->DenseRange(0, LastTerrain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_MAIN();
