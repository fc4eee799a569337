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

using namespace rl;

namespace {

const char* const Terrains[] = {"DESERT", "GREEN", "SNOW"};

std::filesystem::path scratch() {
    return std::filesystem::temp_directory_path() / ("ridgeline-bench-terrain-" + std::to_string(::getpid()));
}

void loadOnce(World& world, const char* name) {
    world.loadScene(name);
    world.step(1 / 60.f);
}

void BM_DescribeTerrain(benchmark::State& state) {
    const auto biome = static_cast<Biome>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(describeTerrain(biome, 11));
    state.SetLabel(Terrains[state.range(0)]);
}

void BM_LoadTerrain(benchmark::State& state, bool cached) {
    Log::setStderrEnabled(false);
    const char* name = Terrains[state.range(0)];
    World world;
    assembleGame(world);
    terrainFor(static_cast<Biome>(state.range(0))); // generation is measured on its own
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(scratch());
        DataFolder::setCurrent(DataFolder::resolve(scratch().string()));
        if (cached) loadOnce(world, name);
        world.loadScene("FPS_Menu");
        world.step(1 / 60.f);
        state.ResumeTiming();
        loadOnce(world, name);
    }
    std::filesystem::remove_all(scratch());
    state.SetLabel(std::string(name) + (cached ? " with nav cache" : " baking the nav mesh"));
}

} // namespace

BENCHMARK(BM_DescribeTerrain)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadTerrain, baking, false)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LoadTerrain, cached, true)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
