// What the player's shots cost. One shotgun shot of eight pellets into a crowd of soldiers:
// the alert every soldier answers, the pellets' rays and their hits, the impact effects; and
// the soldiers' answer alone, which is most of it. And
// the frame of a mission scene while an automatic rifle fires, beside the same frame with the
// trigger up: flash, smoke, shells, tracers, marks and the shot sequence on top of the frame.
#include <benchmark/benchmark.h>

#include "bench/support/BenchPlayer.h"
#include "testkit/TempFolder.h"

#include <cmath>
#include <memory>

#include "content/ContentPaths.h"
#include "content/Game.h"
#include "content/characters/Characters.h"
#include "content/weapons/WeaponBuilder.h"
#include "content/weapons/WeaponCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "fps/DamageReceiver.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerKit.h"
#include "npc/AI.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"

using namespace rl;

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr float GroundHalfSize = 60.0f;
constexpr int AssaultRifle = 5;
constexpr int Shotgun = 3;

// Flat ground with a nav mesh, the player at the origin looking along +z with the game's
// weapons, and `soldiers` soldiers in a block ahead that cannot die.
class Range {
public:
    Range(int soldiers, int weapon) {
        Log::setStderrEnabled(false);
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        GlobalConstant::isObjectivePannel = false;
        Random::seed(5);
        installServices(world_); // the soldiers answer each shot as in the game
        world_.createObject("GameData")->addComponent<GameData>();
        buildGround();
        buildNpcManager(world_);
        buildPlayer();
        for (int i = 0; i < soldiers; ++i)
            addSoldier(i, soldiers);
        world_.runFrames(150, Frame); // past the first 2 s after the load
        weapons_->startSelectWeapon(weapon);
        world_.runFrames(90, Frame);
    }
    ~Range() {
        PlayerInput::clearOverrides();
        Settings::use(nullptr);
        Log::setStderrEnabled(true);
    }

    World& world() { return world_; }
    WeaponBehavior& gun() { return *weapons_->CurrentWeaponBehaviorComponent; }

    // Puts the gun back into the state of a trigger pulled after a long pause.
    void readyAShot() {
        WeaponBehavior& g = gun();
        g.bulletsLeft = g.bulletsPerClip;
        g.semiState = false;
        g.lastFireTime = g.nextFireTime = -10.0;
        g.shootStartTime = -10.0f;
    }

private:
    void buildGround() {
        GameObject* ground = world_.createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->setSize({2 * GroundHalfSize, 1, 2 * GroundHalfSize});
        NavWorld::of(world_).build(NavWorld::collectStaticGeometry(*world_.activeScene()),
                                   navCache_.path());
    }

    void buildPlayer() {
        PlayerKit kit = bench::buildUnkillablePlayer(world_, Vec3(0.0f));
        weapons_ = kit.weaponHolder->addComponent<PlayerWeapons>();
        const WeaponCatalogResult catalog = readWeaponCatalog(contentDir() / "weapons.json");
        if (catalog.catalog) buildWeapons(world_, *weapons_, *catalog.catalog);
        fillWeaponPool(*kit.pool);
        kit.weaponHolder->setActive(true);
        for (WeaponBehavior* weapon :
             kit.weaponHolder->getComponentsInChildren<WeaponBehavior>(true))
            weapon->haveWeapon = true;
    }

    // A block of soldiers 8 to 40 m ahead, so the pellets strike some of them.
    void addSoldier(int index, int count) {
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        const float x =
            -10.0f + 20.0f * static_cast<float>(index % side) / static_cast<float>(side);
        const float z = 8.0f + 32.0f * static_cast<float>(index / side) / static_cast<float>(side);
        CharacterData data;
        data.aiType = static_cast<int>(index % 2 == 0 ? AIType::SeeAndAttack : AIType::SeeAndRun);
        data.hitPoints = 1e9f;
        data.place = {x, z, 0.0f};
        spawnCharacter(world_, {nullptr, {x, 0, z}, math::euler(0, 180, 0)}, data,
                       Environment::GREEN);
    }

    test::TempFolder navCache_; // outlives the world
    World world_;
    PlayerWeapons* weapons_ = nullptr;
};

// Fire() with the shot sequence it starts, which runs to its end at once for pellets.
void BM_ShotgunShotIntoACrowd(benchmark::State& state) {
    Range range(static_cast<int>(state.range(0)), Shotgun);
    WeaponBehavior& gun = range.gun();
    int shots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        range.world().step(Frame); // untimed: what the last shot left is cleared up as in play
        range.readyAShot();
        const int before = gun.bulletsLeft;
        state.ResumeTiming();
        gun.Fire();
        shots += before - gun.bulletsLeft;
    }
    state.counters["pellets"] = gun.projectileCount;
    state.counters["shots_per_call"] =
        static_cast<double>(shots) / static_cast<double>(state.iterations());
}

// The part of a shot that is the soldiers' answer to it: every soldier hunts or runs.
void BM_SoldiersAnswerAShot(benchmark::State& state) {
    Range range(static_cast<int>(state.range(0)), Shotgun);
    for (auto _ : state) {
        state.PauseTiming();
        range.world().step(Frame);
        state.ResumeTiming();
        AI::alertToPlayerShot(range.world());
    }
}

// One whole frame of the scene, with the automatic rifle firing or its trigger up.
void BM_FrameWithAutomaticFire(benchmark::State& state) {
    const bool firing = state.range(0) != 0;
    Range range(0, AssaultRifle);
    WeaponBehavior& gun = range.gun();
    PlayerInput::setSignal(InputSignal::Fire, firing);
    int shots = 0;
    for (auto _ : state) {
        const int before = gun.bulletsLeft;
        range.world().step(Frame);
        shots += std::max(0, before - gun.bulletsLeft);
        if (gun.bulletsLeft < 5) gun.bulletsLeft = gun.bulletsPerClip; // never a reload
    }
    PlayerInput::setSignal(InputSignal::Fire, false);
    state.counters["shots_per_frame"] =
        static_cast<double>(shots) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_ShotgunShotIntoACrowd)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoldiersAnswerAShot)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithAutomaticFire)
    ->ArgName("firing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
