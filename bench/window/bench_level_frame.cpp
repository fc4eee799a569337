// One frame of level 1 after the briefing at 1280x720, drawn at each quality preset, next to
// the same frames simulated without a renderer, once with the flashlight lighting the scene, and
// once with a crowd of 200 soldiers patrolling in front of the player, and once with only the
// mission screen (HUD and touch controls) drawn: the UI pass's own cost.
// Besides the wall-clock time, "all_threads_ms" is the processor time of every thread of the
// process per frame (llvmpipe draws on worker threads): the work, less swayed by a busy machine;
// "main_thread_ms" is the calling thread's share (the game, our renderer and llvmpipe's vertex
// work, clipping and binning). BM_SimulatedCrowd is the crowd's frame without a renderer.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "bench/support/LevelOne.h"
#include "content/Game.h"
#include "content/characters/Characters.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gl/GlRenderer.h"
#include "engine/nav/NavWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Widgets.h"
#include "fps/PlayerInput.h"
#include "fps/WaypointSet.h"
#include "state/Terrain.h"

using namespace rl;

namespace {

using bench::startLevelOne;

constexpr float FrameTime = 1.0f / 60.0f;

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

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double processSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

constexpr int CrowdSize = 200;

// Rows across the view from 10 m out, each as wide as the view there, every soldier facing
// the player and walking a short route sideways; nobody has fired, so nobody fights.
void addCrowd(World& world) {
    const Camera* camera = screenCamera(world);
    if (!camera) return;
    const Vec3 eye = camera->transform().position();
    const Vec3 ahead = math::normalizeSafe(
        Vec3(camera->transform().forward().x, 0.0f, camera->transform().forward().z));
    const Vec3 across{ahead.z, 0.0f, -ahead.x};
    NavWorld& nav = NavWorld::of(world);
    auto ground = [&](const Vec3& p) { return nav.nearestPoint(p, 50.0f).value_or(p); };
    constexpr float Spacing = 1.6f, RowStep = 3.0f, FirstRow = 10.0f;
    int placed = 0;
    for (int row = 0; placed < CrowdSize; ++row) {
        const float distance = FirstRow + RowStep * static_cast<float>(row);
        const int inRow = std::min(CrowdSize - placed, static_cast<int>(distance * 1.3f / Spacing));
        for (int i = 0; i < inRow; ++i, ++placed) {
            const float side =
                (static_cast<float>(i) - 0.5f * static_cast<float>(inRow - 1)) * Spacing;
            const Vec3 at = ground(eye + ahead * distance + across * side);
            CharacterData data;
            data.walkOnPatrol = true;
            data.look = placed % 2;
            CharacterLinks links;
            links.route = world.createObject("CrowdRoute")->addComponent<WaypointSet>();
            links.route->addPoints({at, ground(at + across * 1.2f)});
            spawnCharacter(world, {nullptr, at, math::lookRotation(-ahead)}, data,
                           Environment::DESERT, links);
        }
    }
    world.runFrames(30, FrameTime);
}

// With RIDGELINE_BENCH_SHOTS=DIR, one more frame of each case is saved there, to see what was
// measured.
void saveLastLook(World& world, SdlWindow& window, const std::string& name) {
    const char* folder = std::getenv("RIDGELINE_BENCH_SHOTS");
    if (!folder) return;
    world.step(FrameTime);
    window.saveScreenshot((std::filesystem::path(folder) / (name + ".png")).string());
    window.swapBuffers();
}

// The crowd's frame as the game simulates it, with nothing drawn: the part of a drawn crowd
// frame's main thread that is not drawing.
void BM_SimulatedCrowd(benchmark::State& state) {
    Log::setStderrEnabled(false);
    useScratchData();
    World world;
    startLevelOne(world);
    addCrowd(world);
    for (auto _ : state)
        world.step(FrameTime);
}

// Every camera off: the frame draws the UI alone.
void hideScene(World& world) {
    for (Camera* camera : world.findObjectsOfType<Camera>())
        camera->setEnabled(false);
    world.runFrames(2, FrameTime);
}

enum class Extra { None, Flashlight, Crowd, UiOnly };

void drawFrames(benchmark::State& state, Extra extra, const char* name) {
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
    if (extra == Extra::Flashlight) switchOnFlashlight(world);
    if (extra == Extra::Crowd) addCrowd(world);
    if (extra == Extra::UiOnly) hideScene(world);
    const double startSeconds = processSeconds(), startThreadSeconds = threadSeconds();
    for (auto _ : state) {
        world.step(FrameTime);
        window.swapBuffers();
    }
    const double frames =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["all_threads_ms"] = (processSeconds() - startSeconds) * 1e3 / frames;
    state.counters["main_thread_ms"] = (threadSeconds() - startThreadSeconds) * 1e3 / frames;
    saveLastLook(world, window, std::string(name) + "-" + std::to_string(state.range(0)));
    const GlRenderer::FrameStats& last = drawing->lastFrame();
    state.counters["meshes"] = last.meshesDrawn;
    state.counters["shadow_casters"] = last.shadowCasters;
    state.counters["draw_calls"] = last.drawCalls;
    state.counters["coarse"] = last.coarseMeshes;
    state.counters["one_sided"] = last.oneSided;
    state.counters["triangles"] = static_cast<double>(last.triangles);
    state.counters["ui_quads"] = last.uiQuads;
    PlayerInput::clearOverrides();
    state.SetLabel("quality " + std::to_string(state.range(0)) + ", " +
                   std::to_string(last.localLights) + " local lights");
}

void BM_DrawnFrame(benchmark::State& state) {
    drawFrames(state, Extra::None, "level1");
}

void BM_DrawnFrameWithFlashlight(benchmark::State& state) {
    drawFrames(state, Extra::Flashlight, "flashlight");
}

void BM_DrawnFrameWithCrowd(benchmark::State& state) {
    drawFrames(state, Extra::Crowd, "crowd");
}

void BM_DrawnUiOnly(benchmark::State& state) {
    drawFrames(state, Extra::UiOnly, "ui");
}

// RIDGELINE_BENCH_SECONDS=S runs each drawn case for S seconds instead of 2: long enough for a
// profiler attached after the set-up to see nothing else.
double drawnSeconds() {
    const char* seconds = std::getenv("RIDGELINE_BENCH_SECONDS");
    return seconds ? std::max(0.1, std::atof(seconds)) : 2.0;
}

} // namespace

BENCHMARK(BM_SimulationOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SimulatedCrowd)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawnFrame)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(drawnSeconds());
BENCHMARK(BM_DrawnFrameWithFlashlight)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(drawnSeconds());
BENCHMARK(BM_DrawnFrameWithCrowd)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(drawnSeconds());

BENCHMARK(BM_DrawnUiOnly)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(drawnSeconds());

BENCHMARK_MAIN();
