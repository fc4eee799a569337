// One frame of level 1 after the briefing at 1280x720, drawn at each quality preset, next to
// the same frames simulated without a renderer, and once with the flashlight lighting the scene.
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
#include "fps/PlayerInput.h"

using namespace rl;

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

void startLevelOne(World& world) {
    assembleGame(world);
    world.loadScene("GamePlay");
    world.runFrames(60, FrameTime);
    if (Button* start = findPressableButton(world, "btnStartMission")) start->press();
    world.runFrames(30, FrameTime);
}

void useScratchData() {
    static const auto folder =
        std::filesystem::temp_directory_path() / ("ridgeline-bench-" + std::to_string(::getpid()));
    DataFolder::setCurrent(DataFolder::resolve(folder.string()));
}

void BM_SimulationOnly(benchmark::State& state) {
    Log::setStderrEnabled(false);
    useScratchData();
    World world;
    startLevelOne(world);
    for (auto _ : state)
        world.step(FrameTime);
}

// The player's flashlight: its beam and glow are lit from then on.
void switchOnFlashlight(World& world) {
    PlayerInput::setSignal(InputSignal::Flashlight, true);
    world.runFrames(2, FrameTime);
    PlayerInput::setSignal(InputSignal::Flashlight, false);
    world.runFrames(2, FrameTime);
}

void drawFrames(benchmark::State& state, bool flashlight) {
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
    const GlRenderer* drawing = world.addSystem(std::move(renderer));
    QualitySettings::setLevel(static_cast<int>(state.range(0)));
    startLevelOne(world);
    if (flashlight) switchOnFlashlight(world);
    for (auto _ : state) {
        world.step(FrameTime);
        window.swapBuffers();
    }
    PlayerInput::clearOverrides();
    state.SetLabel("quality " + std::to_string(state.range(0)) + ", " +
                   std::to_string(drawing->lastFrame().localLights) + " local lights");
}

void BM_DrawnFrame(benchmark::State& state) {
    drawFrames(state, false);
}

void BM_DrawnFrameWithFlashlight(benchmark::State& state) {
    drawFrames(state, true);
}

} // namespace

BENCHMARK(BM_SimulationOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawnFrame)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_DrawnFrameWithFlashlight)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

BENCHMARK_MAIN();
