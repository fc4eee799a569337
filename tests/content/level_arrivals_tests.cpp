// What the shipped levels bring on while they are played: battle explosions from the object
// pool, helicopters dropping paratroopers who land and fight, and waves that wait for the
// briefing to end.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "content/ContentPaths.h"
#include "content/Game.h"
#include "content/levels/LevelFiles.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "fps/ObjectPool.h"
#include "fps/WaveSpawner.h"
#include "mission/ParachuteController.h"
#include "mission/StartMissionObjective.h"
#include "npc/AI.h"
#include "npc/WalkHandle.h"
#include "props/RandomExplosion.h"
#include "state/GlobalConstant.h"

using namespace rl;

namespace {

struct LevelArrivalsTest : ::testing::Test {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                    ("ridgeline-arrivals-" + std::to_string(::getpid()));
    World world;
    std::vector<LevelParseResult> levels = readLevelFiles(contentDir() / "levels");

    // The data folder, the settings store and the start values are put in place before
    // assembleGame, so the game is built on them and not on the player's own data. A folder left
    // by a run that broke off is removed first.
    LevelArrivalsTest() {
        std::filesystem::remove_all(dataDir);
        DataFolder::setCurrent(DataFolder::resolve(dataDir.string()));
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        Log::setStderrEnabled(false);
        assembleGame(world);
    }
    ~LevelArrivalsTest() override {
        Log::setStderrEnabled(true);
        Settings::use(nullptr);
        std::filesystem::remove_all(dataDir);
    }
    // The first level the predicate picks, briefed.
    void brief(const std::function<bool(const LevelData&)>& pick) {
        // Stays -1 when no level fits, which the assertion below reports. Levels that failed to
        // parse are passed over but still take up an index, so the result matches the position in
        // the file list that selectedlevel counts from 0.
        int index = -1;
        for (size_t i = 0; i < levels.size() && index < 0; ++i)
            if (levels[i].level && pick(*levels[i].level)) index = static_cast<int>(i);
        ASSERT_GE(index, 0);
        GlobalConstant::selectedlevel = index;
        world.loadScene("GamePlay");
        run(3.0f);
    }
    void startPlay() { world.findObjectOfType<StartMissionObjective>()->StartMission(); }
    // Whole frames at 60 per second: 0.5 s is 30 steps, and a part of a frame is cut off.
    void run(float seconds) { world.runFrames(static_cast<int>(seconds * 60), 1 / 60.f); }
    // Runs until `done` holds, at most `seconds`.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        // The condition is tested before each step and once more after the last, so 4 s means at
        // most 240 steps and 241 tests, and a condition that already holds costs no step.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            world.step(1 / 60.f);
        }
        return done();
    }
};

TEST_F(LevelArrivalsTest, HelicoptersDropParatroopersWhoLandAsSoldiersAndShellsFallFromThePool) {
    brief([](const LevelData& l) { return !l.helicopters.empty() && !l.randomExplosions.empty(); });
    // The argument lets the search find inactive objects, which is needed here because the
    // helicopter is still switched off.
    const WalkHandle* heli = world.findObjectOfType<WalkHandle>(true);
    ASSERT_NE(heli, nullptr);
    EXPECT_FALSE(heli->gameObject().activeSelf()) << "the helicopter waits for the briefing";
    EXPECT_EQ(heli->gameObject().tag, "heli");
    const ObjectPool* pool = world.findObjectOfType<ObjectPool>();
    ASSERT_TRUE(pool);
    ASSERT_GT(pool->templates.size(), static_cast<size_t>(RandomExplosion::PoolIndex));
    EXPECT_TRUE(pool->templates[RandomExplosion::PoolIndex])
        << "the battle explosion is in slot 18";

    startPlay();
    run(0.5f);
    EXPECT_TRUE(heli->gameObject().activeSelf());
    EXPECT_TRUE(runUntil([&] { return pool->instanceCount(RandomExplosion::PoolIndex) > 0; }, 4));
    // Taken after play has started, so soldiers who appear with the start are not taken for
    // troopers.
    const int soldiersBefore = static_cast<int>(world.findObjectsOfType<AI>().size());
    ASSERT_TRUE(runUntil([&] { return world.findObjectOfType<ParachuteController>(); }, 60))
        << "a trooper leaves the helicopter over its drop";
    // Waits for the last parachute to go. It makes sense only after the wait above has seen one,
    // as it would otherwise hold at once.
    ASSERT_TRUE(runUntil([&] { return !world.findObjectOfType<ParachuteController>(); }, 30))
        << "and comes down to the ground";
    // A landed soldier is active, hangs under no parent and has his nav agent on; one of these
    // alone would not show that he has left the parachute and can walk.
    int landed = 0;
    for (AI* soldier : world.findObjectsOfType<AI>())
        if (soldier->isActiveAndEnabled() && soldier->transform().parent() == nullptr &&
            soldier->gameObject().getComponent<NavAgent>()->enabled())
            ++landed;
    EXPECT_GT(static_cast<int>(world.findObjectsOfType<AI>().size()), soldiersBefore);
    EXPECT_GE(landed, 1) << "on its own, walking the nav mesh";
}

TEST_F(LevelArrivalsTest, AWaveComesOnlyOncePlayStartsAndAllOfItHunts) {
    brief([](const LevelData& l) { return !l.waves.empty(); });
    run(5.0f);
    // Searched with inactive objects included, since the spawner may still be off. After the start
    // it is looked up again without them, so finding it then also shows that it is on.
    const WaveSpawner* spawner = world.findObjectOfType<WaveSpawner>(true);
    ASSERT_TRUE(spawner);
    EXPECT_EQ(spawner->wavesSpawned, 0) << "nothing comes during the briefing";
    startPlay();
    run(0.5f);
    spawner = world.findObjectOfType<WaveSpawner>();
    ASSERT_TRUE(spawner);
    EXPECT_EQ(spawner->wavesSpawned, 1);
    ASSERT_EQ(spawner->Npcs.size(), static_cast<size_t>(spawner->npcsPerWave));
    for (const Ref<NpcBrain>& npc : spawner->Npcs)
        EXPECT_TRUE(npc && npc->huntPlayer);
}

} // namespace
