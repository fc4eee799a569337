// Frame cost of the demo scene at 1280x720 for each quality preset, next to the cost of the
// same frames without a renderer (simulation only). Run under xvfb-run without a display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/GlRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/sdl/SdlWindow.h"
#include "testkit/DemoScene.h"

namespace rl {
namespace {

constexpr float FrameTime = 1.0f / 60.0f;

SdlWindow* sharedWindow() {
    static std::unique_ptr<SdlWindow> window = [] {
        auto w = std::make_unique<SdlWindow>();
        WindowOptions options;
        options.size = {1280, 720};
        options.vsync = false; // measure the work, not the display's refresh
        if (!std::getenv("DISPLAY") || !w->open(options)) w.reset();
        return w;
    }();
    return window.get();
}

void BM_DemoFrameRendered(benchmark::State& state) {
    SdlWindow* window = sharedWindow();
    if (!window) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    QualitySettings::setLevel(static_cast<int>(state.range(0)));
    World world;
    auto renderer = GlRenderer::create(world);
    if (!renderer) {
        state.SkipWithError("renderer not available");
        return;
    }
    world.addSystem(std::move(renderer));
    demo::build(world);
    world.runFrames(5, FrameTime); // meshes uploaded, glyphs rasterised
    for (auto _ : state) {
        world.step(FrameTime);
        gl::Finish(); // count the GPU's share of the frame too
        window->swapBuffers();
    }
}
// Real time: the GPU (llvmpipe under Xvfb) works on other threads.
BENCHMARK(BM_DemoFrameRendered)
    ->ArgName("quality")
    ->DenseRange(0, 2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_DemoFrameSimulationOnly(benchmark::State& state) {
    World world;
    demo::build(world);
    world.runFrames(5, FrameTime);
    for (auto _ : state)
        world.step(FrameTime);
}
BENCHMARK(BM_DemoFrameSimulationOnly)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace rl

int main(int argc, char** argv) {
    rl::Log::setStderrEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
