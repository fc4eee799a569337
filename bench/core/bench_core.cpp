// One frame of a busy world: 10,000 objects whose components update each frame, and 1,000
// live sequences waiting on game time. Beside it, finding a world service, as the rig does once
// per soldier per frame, among the dozens a game installs.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "engine/core/ViewDistance.h"
#include "engine/core/World.h"

using namespace rl;

namespace {

class Spinner : public Component {
public:
    void update() override {
        angle += 90.0f * world().clock.deltaTime;
        transform().setLocalEulerAngles({0, angle, 0});
    }
    float angle = 0;
};

class Waiter : public Component {
public:
    int rounds = 0;
    void start() override { startSequence("Wait", waitForever()); }
    Sequence waitForever() {
        for (;;) {
            co_await wait(0.5f + 0.001f * static_cast<float>(rounds % 7));
            ++rounds;
        }
    }
};

void BM_Frame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int sequences = static_cast<int>(state.range(1));
    World world;
    for (int i = 0; i < objects; ++i) {
        GameObject* o = world.createObject("Spinner");
        o->transform().setPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
        o->addComponent<Spinner>();
        if (i < sequences) o->addComponent<Waiter>();
    }
    world.step(1 / 60.f); // starts
    for (auto _ : state)
        world.step(1 / 60.f);
    state.counters["objects"] = objects;
    state.counters["sequences"] = sequences;
}
BENCHMARK(BM_Frame)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

template <int N> struct OtherService { virtual ~OtherService() = default; };
template <int... N> void installOthers(World& world, std::integer_sequence<int, N...>) {
    (world.services.install<OtherService<N>>(std::make_unique<OtherService<N>>()), ...);
}

void BM_FindService(benchmark::State& state) {
    struct Near final : ViewDistance {
        float apparentDistance(const World&, const Vec3&) const override { return 0.0f; }
    };
    World world;
    installOthers(world, std::make_integer_sequence<int, 40>{});
    world.services.install<ViewDistance, Near>();
    for (auto _ : state)
        benchmark::DoNotOptimize(world.services.find<ViewDistance>());
}
BENCHMARK(BM_FindService);

} // namespace

BENCHMARK_MAIN();
