// One simulation frame of a mission with 50, 200 and 1000 soldiers on the desert terrain:
// perception, behaviours, navigation, animation and physics, as the game runs them. Beside it,
// the sight tests alone and the raw ray casts they are made of.
#include <benchmark/benchmark.h>

#include "bench/support/BenchPlayer.h"
#include "testkit/TempFolder.h"

#include <cmath>
#include <memory>

#include "content/Game.h"
#include "content/characters/Characters.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataFolder.h"
#include "fps/WaypointSet.h"
#include "npc/AI.h"
#include "state/GlobalConstant.h"
#include "state/Terrain.h"

using namespace rl;

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr float FieldHalfSize = 70.0f;
// The crowd the field is sized for: at equal density, smaller crowds stand on a smaller square
// (the same area per soldier as 1000 on the whole field).
constexpr float FullFieldCount = 1000.0f;

float equalDensityHalfSize(int count) {
    return FieldHalfSize * std::sqrt(static_cast<float>(count) / FullFieldCount);
}

// The terrain, the player in the middle and `count` soldiers spread round it: half guard their
// post, half walk a two-point route. The player's first shot has been registered, so every
// soldier looks and fights; the player cannot die. They stand on a square of half size
// `halfSize` round the player.
class Battlefield {
public:
    explicit Battlefield(int count, float halfSize = FieldHalfSize) : halfSize_(halfSize) {
        Log::setStderrEnabled(false);
        DataFolder::setCurrent(DataFolder::resolve(scratch_.path().string()));
        GlobalConstant::restoreStartValues();
        Random::seed(3);
        registerScenes(world_);
        world_.loadScene(std::string(terrainSceneName(Environment::DESERT)));
        world_.step(Frame);
        buildNpcManager(world_);
        bench::buildUnkillablePlayer(world_, ground(0, 0));
        for (int i = 0; i < count; ++i)
            addSoldier(i, count);
        world_.runFrames(60, Frame);
        GlobalConstant::isFirstShootFire = true;
        world_.runFrames(3 * 60, Frame); // into the fight
    }
    ~Battlefield() { Log::setStderrEnabled(true); }

    World& world() { return world_; }
    std::vector<AI*> soldiers() { return world_.findObjectsOfType<AI>(); }
    int moving() {
        int n = 0;
        for (AI* s : soldiers())
            n += s->agent && s->agent->isOnNavMesh();
        return n;
    }

private:
    Vec3 ground(float x, float z) {
        const auto onMesh = NavWorld::of(world_).nearestPoint({x, 0, z}, 50.0f);
        return onMesh.value_or(Vec3(x, 0, z));
    }

    void addSoldier(int index, int count) {
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        const float step = 2.0f * halfSize_ / static_cast<float>(side);
        const float x = -halfSize_ + step * (static_cast<float>(index % side) + 0.5f);
        const float z = -halfSize_ + step * (static_cast<float>(index / side) + 0.5f);
        CharacterData data;
        data.aiType = static_cast<int>(index % 4 == 0 ? AIType::SeeAndAttack : AIType::ShooterAi);
        data.factionNum = 2;
        data.walkOnPatrol = true;
        CharacterLinks links;
        if (index % 2 == 1) {
            links.route = world_.createObject("Route")->addComponent<WaypointSet>();
            links.route->addPoints({ground(x, z), ground(x + 0.4f * step, z + 0.4f * step)});
        }
        spawnCharacter(world_,
                       {nullptr, ground(x, z), math::euler(0, Random::range(0.0f, 360.0f), 0)},
                       data, Environment::DESERT, links);
    }

    float halfSize_;
    test::TempFolder scratch_; // the data folder, for the nav cache; outlives the world
    World world_;
};

void runMissionFrames(benchmark::State& state, Battlefield& field) {
    for (auto _ : state)
        field.world().step(Frame);
    state.counters["soldiers"] = static_cast<double>(field.soldiers().size());
    state.counters["on_mesh"] = field.moving();
}

// Every crowd on the whole field: 1000 soldiers stand five times as densely as 200.
void BM_MissionFrame(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    runMissionFrames(state, field);
}

// Every crowd at the density of 1000 on the whole field, so that the cost per soldier compares
// crowd sizes and not crowding (more neighbours, more hit boxes on each sight ray).
void BM_MissionFrameEqualDensity(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Battlefield field(count, equalDensityHalfSize(count));
    runMissionFrames(state, field);
}

// The same frame with the body parts' hit colliders switched off: what the physics pays for
// keeping a dozen moving colliders per soldier in step with the animated parts.
void BM_MissionFrameWithoutHitColliders(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    for (AI* soldier : field.soldiers())
        for (BoxCollider* part : soldier->gameObject().getComponentsInChildren<BoxCollider>())
            part->setEnabled(false);
    for (auto _ : state)
        field.world().step(Frame);
}

// The sight test of every soldier, as their behaviours make it three times a second.
void BM_SightTests(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    const auto soldiers = field.soldiers();
    for (auto _ : state)
        for (AI* s : soldiers) {
            s->spawnTime = -10.0f;
            s->aimAtPlayer();
            s->CanSeeTarget();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(soldiers.size()));
}

// The ray casts alone: one ray-all per soldier from its eye to the player.
void BM_RawSightRays(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    const auto soldiers = field.soldiers();
    const Vec3 target =
        field.world().findWithTag("Player")->transform().position() + Vec3(0, 0.45f, 0);
    for (auto _ : state)
        for (AI* s : soldiers) {
            const Vec3 eye = s->eyePoint();
            benchmark::DoNotOptimize(Physics::raycastAll(eye, glm::normalize(target - eye),
                                                         glm::length(target - eye),
                                                         NpcBehaviour::SightMask));
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(soldiers.size()));
}

} // namespace

BENCHMARK(BM_MissionFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissionFrameEqualDensity)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissionFrameWithoutHitColliders)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SightTests)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSightRays)->Arg(200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
