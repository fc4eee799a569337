// Level 1 played headless, as bots and tests run it: after the briefing the player stands and
// the soldiers come for them, until the mission ends or two simulated minutes have passed.
// Reports how many simulated seconds run in one real second. The argument is 1 when nothing
// draws, as in the app's headless runs (the headless shortcuts), 0 with every frame's whole work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "bench/support/LevelOne.h"
#include "content/Game.h"
#include "engine/core/Drawing.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Widgets.h"
#include "state/GlobalConstant.h"

using namespace rl;

namespace {

using bench::startLevelOne;

constexpr float FrameTime = 1.0f / 60.0f;
constexpr float LongestMissionSeconds = 120.0f;

// Simulated seconds of the mission, run to its end or the time limit.
float playMission(World& world) {
    const float start = world.clock.time;
    while (!GlobalConstant::isGameOver && world.clock.time - start < LongestMissionSeconds)
        world.step(FrameTime);
    return world.clock.time - start;
}

void BM_LevelOneMission(benchmark::State& state) {
    Log::setStderrEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() /
                        ("ridgeline-bench-mission-" + std::to_string(::getpid()));
    DataFolder::setCurrent(DataFolder::resolve(folder.string()));
    double simulated = 0.0;
    double real = 0.0;
    for (auto _ : state) {
        World world;
        setNothingDraws(world, state.range(0) != 0);
        startLevelOne(world);
        const auto begin = std::chrono::steady_clock::now();
        simulated += playMission(world);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
        real += spent.count();
        state.SetIterationTime(spent.count());
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["sim_s_per_real_s"] = real > 0.0 ? simulated / real : 0.0;
    std::filesystem::remove_all(folder);
    Log::setStderrEnabled(true);
}

} // namespace

BENCHMARK(BM_LevelOneMission)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

BENCHMARK_MAIN();
