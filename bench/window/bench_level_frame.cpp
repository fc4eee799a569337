// One frame of level 1 after the briefing at 1280x720, drawn at each quality preset, next to
// the same frames simulated without a renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "content/Game.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gl/GlRenderer.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/QualitySettings.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Widgets.h"

using namespace rl;

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

void startLevelOne(World& world) {
    registerScenes(world);
    world.loadScene("GamePlay");
    world.runFrames(60, FrameTime);
    if (Button* start = findPressableButton(world, "btnStartMission")) start->press();
    world.runFrames(30, FrameTime);
}

void useScratchData() {
    static const auto folder = std::filesystem::temp_directory_path() / ("ridgeline-bench-" + std::to_string(::getpid()));
    DataFolder::setCurrent(DataFolder::resolve(folder.string()));
}

void BM_SimulationOnly(benchmark::State& state) {
    Log::setStderrEnabled(false);
    useScratchData();
    World world;
    startLevelOne(world);
    for (auto _ : state) world.step(FrameTime);
}

void BM_DrawnFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    Log::setStderrEnabled(false);
    useScratchData();
    SdlWindow window;
    WindowOptions options;
    options.vsync = false;
    if (!window.open(options)) {
        state.SkipWithError("the window did not open");
        return;
    }
    World world;
    auto renderer = GlRenderer::create(world);
    if (!renderer) {
        state.SkipWithError("no OpenGL");
        return;
    }
    world.addSystem(std::move(renderer));
    QualitySettings::setLevel(static_cast<int>(state.range(0)));
    startLevelOne(world);
    for (auto _ : state) {
        world.step(FrameTime);
        window.swapBuffers();
    }
    state.SetLabel("quality " + std::to_string(state.range(0)));
}

} // namespace

BENCHMARK(BM_SimulationOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawnFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
