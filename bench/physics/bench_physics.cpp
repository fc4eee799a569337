// Our queries next to raw Bullet doing the same work on the same world, so the cost of the
// per-collider filtering and hit mapping reads straight off one run; plus the cost of a fixed
// step with things moving.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace rl;

constexpr int Samples = 129; // per side of the height field
constexpr float Spacing = 2.0f;
// One less than the sample count, because 129 samples bound 128 gaps: 128 * 2 = 256. Boxes, ray
// origins and balls are all scattered from 0 to this on x and z.
constexpr float Extent = (Samples - 1) * Spacing; // 256 m
constexpr int BoxCount = 1000;
constexpr int RayCount = 256;
constexpr float RayLength = 200.0f;

// Stays between -3 and 3. It gives both the collider's samples and the height the boxes stand at,
// so the two must keep using the same function.
float terrainHeight(float x, float z) {
    return 3.0f * std::sin(x * 0.05f) * std::cos(z * 0.07f);
}

struct Ray {
    Vec3 origin, direction;
    btVector3 from() const { return {origin.x, origin.y, origin.z}; }
    // Bullet takes two end points where our queries take a direction and a length. Both describe
    // the same segment only while `direction` has unit length, which the Field constructor sees
    // to.
    btVector3 to() const {
        const Vec3 end = origin + direction * RayLength;
        return {end.x, end.y, end.z};
    }
};

// A rolling height field with boxes standing on it, and low rays across it.
class Field {
public:
    // The fixed seed gives every run the same layout. Adding, removing or reordering a random draw
    // changes all that follows it, and with it the figures.
    Field() {
        Log::setStderrEnabled(false);
        Random::seed(7);
        std::vector<float> heights;
        // Row by row, with x growing along a row and z from row to row: the sample at (row,
        // column) has index row * 129 + column.
        for (int row = 0; row < Samples; ++row)
            for (int column = 0; column < Samples; ++column)
                heights.push_back(terrainHeight(column * Spacing, row * Spacing));
        world.createObject("Terrain")->addComponent<HeightFieldCollider>()->setHeights(
            Samples, Samples, Spacing, std::move(heights));
        for (int i = 0; i < BoxCount; ++i) {
            const float x = Random::range(0.0f, Extent), z = Random::range(0.0f, Extent);
            const Vec3 size(Random::range(1.0f, 3.0f), Random::range(1.0f, 4.0f),
                            Random::range(1.0f, 3.0f));
            GameObject* box = world.createObject("Box");
            // Half the height lifts the centre so that the base meets the ground: a box 4 high on
            // ground at 1 gets its centre at 3.
            box->transform().setPosition({x, terrainHeight(x, z) + size.y * 0.5f, z});
            box->transform().setEulerAngles({0, Random::range(0.0f, 360.0f), 0});
            box->addComponent<BoxCollider>()->setSize(size);
            boxes.push_back(&box->transform());
        }
        for (int i = 0; i < RayCount; ++i) {
            const Vec3 origin(Random::range(0.0f, Extent), Random::range(2.0f, 6.0f),
                              Random::range(0.0f, Extent));
            const float heading = Random::range(0.0f, 2.0f * math::Pi);
            // The horizontal part has length 1, so the slope is 0.02 and a ray sinks about 4 m
            // over its 200 m.
            const Vec3 direction(std::sin(heading), -0.02f, std::cos(heading));
            rays.push_back({origin, glm::normalize(direction)});
        }
        // The raw Bullet benchmarks query its world directly, so the poses set above have to reach
        // it before the first ray.
        physics.syncTransforms();
    }

    World world;
    // Initialised from `world`, so it must stay declared after it.
    PhysicsWorld& physics = PhysicsWorld::of(world);
    std::vector<Ray> rays;
    std::vector<Transform*> boxes;
};

// Built on the first call, which each benchmark makes before its timed loop, and then shared by
// them all. A benchmark that changes the field has to put it back for the next one.
Field& field() {
    static Field f;
    return f;
}

// Call it after the timed loop, when the iteration count is final. For the closest-hit queries the
// counter is the share of rays that hit, at most 1; for the others it is the mean number of hits:
// 5120 hits in 10 iterations of 256 rays give 2.
void reportRays(benchmark::State& state, std::size_t hits) {
    const auto rays = static_cast<double>(state.iterations()) * RayCount;
    state.SetItemsProcessed(static_cast<int64_t>(rays));
    state.counters["hits/ray"] = static_cast<double>(hits) / rays;
}

void BM_RaycastAll_Ours(benchmark::State& state) {
    Field& f = field();
    std::size_t hits = 0;
    for (auto _ : state)
        for (const Ray& r : f.rays)
            hits += f.physics.raycastAll(r.origin, r.direction, RayLength).size();
    reportRays(state, hits);
}

void BM_RaycastAll_Bullet(benchmark::State& state) {
    Field& f = field();
    btDiscreteDynamicsWorld& bullet = f.physics.bulletWorld();
    std::size_t hits = 0;
    for (auto _ : state)
        for (const Ray& r : f.rays) {
            // A fresh callback for each ray, since it gathers hits and would carry them over to
            // the next.
            btCollisionWorld::AllHitsRayResultCallback found(r.from(), r.to());
            bullet.rayTest(r.from(), r.to(), found);
            hits += static_cast<std::size_t>(found.m_hitFractions.size());
        }
    reportRays(state, hits);
}

void BM_Raycast_Ours(benchmark::State& state) {
    Field& f = field();
    std::size_t hits = 0;
    for (auto _ : state)
        for (const Ray& r : f.rays)
            hits += f.physics.raycast(r.origin, r.direction, RayLength) ? 1 : 0;
    reportRays(state, hits);
}

void BM_Raycast_Bullet(benchmark::State& state) {
    Field& f = field();
    btDiscreteDynamicsWorld& bullet = f.physics.bulletWorld();
    std::size_t hits = 0;
    for (auto _ : state)
        for (const Ray& r : f.rays) {
            // Also fresh for each ray: it remembers the nearest hit fraction so far, and a
            // leftover one would cut the next ray short.
            btCollisionWorld::ClosestRayResultCallback found(r.from(), r.to());
            bullet.rayTest(r.from(), r.to(), found);
            hits += found.hasHit() ? 1 : 0;
        }
    reportRays(state, hits);
}

void BM_SphereCast_Ours(benchmark::State& state) {
    Field& f = field();
    std::size_t hits = 0;
    for (auto _ : state)
        for (const Ray& r : f.rays)
            hits += f.physics.sphereCast(r.origin, 0.3f, r.direction, RayLength) ? 1 : 0;
    reportRays(state, hits);
}

// One fixed step of the field with this many balls dropping and rolling on it. The balls are
// lifted again every so often so they never all fall asleep.
void BM_FixedStep(benchmark::State& state) {
    Field& f = field();
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* ball = f.world.createObject("Ball");
        ball->addComponent<SphereCollider>()->setRadius(0.3f);
        balls.push_back(ball->addComponent<Rigidbody>());
    }
    auto lift = [&] {
        for (Rigidbody* ball : balls) {
            // Box tops reach at most 3 + 4 = 7, so balls at 12 start clear of everything. The new
            // position also brings back any that left the field, and the new velocity replaces
            // their falling speed.
            ball->transform().setPosition(
                {Random::range(0.0f, Extent), 12.0f, Random::range(0.0f, Extent)});
            ball->setVelocity({Random::range(-3.0f, 3.0f), 0.0f, Random::range(-3.0f, 3.0f)});
        }
    };
    lift();
    int steps = 0;
    for (auto _ : state) {
        // 150 steps of 0.02 are 3 s of simulated time between lifts. The lift itself is kept out
        // of the measurement.
        if (++steps % 150 == 0) {
            state.PauseTiming();
            lift();
            state.ResumeTiming();
        }
        f.physics.fixedStep(0.02f);
    }
    // The field is shared and the library may call this function several times, so leftover balls
    // would add to later steps and get in the way of later rays.
    for (Rigidbody* ball : balls)
        f.world.destroy(&ball->gameObject());
    f.world.step(0.0f); // frees them
}

// Handing the field's poses to Bullet when this many of its boxes moved since the last time:
// what stands still should cost next to nothing.
void BM_SyncTransforms(benchmark::State& state) {
    Field& f = field();
    const auto moving = static_cast<std::size_t>(state.range(0));
    float nudge = 0.01f;
    for (auto _ : state) {
        // The first pass moves by -0.01 and the second by +0.01, so within a run a box is never
        // more than 1 cm from where it began. The moves are timed along with the sync.
        nudge = -nudge; // to and fro, so the field stays as it was
        for (std::size_t i = 0; i < moving && i < f.boxes.size(); ++i)
            f.boxes[i]->translate({nudge, 0.0f, 0.0f}, Space::World);
        f.physics.syncTransforms();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(moving));
}

BENCHMARK(BM_RaycastAll_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastAll_Bullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast_Bullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereCast_Ours)->Unit(benchmark::kMicrosecond);
// The run without balls is the baseline: what 200 balls add is the difference between the two.
BENCHMARK(BM_FixedStep)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncTransforms)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
