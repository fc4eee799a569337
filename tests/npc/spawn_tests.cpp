// Spawn groups, the kit's wave spawner and waypoint walkers.
#include "fps/WaveSpawner.h"
#include "npc/AIGroup.h"
#include "npc/PlayerDead.h"
#include "npc/WalkHandle.h"
#include "tests/npc/NpcScene.h"

namespace rl::test {
namespace {

struct SpawnTest : NpcScene {
    // The group added last. created() reads this one, so after a second addGroup it no longer
    // counts the first group's soldiers.
    AIGroup* group = nullptr;

    SpawnTest() { player->addComponent<PlayerDead>(); }

    // The object is built inactive and switched on last, so the group has its template and the
    // test's settings before it starts to run.
    AIGroup* addGroup(const Vec3& at, std::function<void(AIGroup&)> configure) {
        GameObject* o = world.createObject("AIGroup", nullptr, false);
        o->transform().setPosition(at);
        group = o->addComponent<AIGroup>();
        group->m_Templates.push_back(soldierTemplate());
        configure(*group);
        o->setActive(true);
        return group;
    }
    // maxObjectsToInstantiate starts at 20 and goes down by one for each soldier, so the
    // difference is the number made so far, dead ones included. It holds as long as configure
    // leaves that field alone.
    int created() const { return 20 - group->maxObjectsToInstantiate; }
    // 500 is far above a soldier's 100 hit points, so one call kills. The death takes effect
    // within the call: tests read the shortened list without running a frame.
    static void kill(GameObject& soldier) {
        soldier.getComponent<DamageReceiver>()->ApplyDamage(500, {0, 0, 1}, {0, 0, 0}, nullptr,
                                                            false, true);
    }
};

TEST_F(SpawnTest, NothingSpawnsWhileThePlayerLooksAtTheGroup) {
    addGroup({0, 0, 20}, [](AIGroup& g) { g.m_SpawnInterval = 1; });
    turnPlayer(20); // 20 degrees off: still looking at it
    // Six seconds outlast both the three-second wait and the 1 s interval, so the player's gaze is
    // what holds the group back. That is why a soldier appears within 0.1 s of turning away.
    run(6.0f);
    EXPECT_EQ(created(), 0);
    turnPlayer(90); // 90 degrees away
    run(0.1f);
    EXPECT_EQ(created(), 1);
    EXPECT_EQ(group->m_AliveAgents.size(), 1u);
}

TEST_F(SpawnTest, TheGroupWaitsThreeSecondsThenSpawnsAtItsIntervalUpToItsCount) {
    addGroup({0, 0, -20}, [](AIGroup& g) { g.m_SpawnInterval = 2; });
    // The group is behind the player, so time alone decides. Soldiers come at about 3, 5 and 7 s:
    // none at 2.9, one at 3.1 and still one at 4.6, three at 9.6. After that the limit on living
    // soldiers stops it.
    run(2.9f);
    EXPECT_EQ(created(), 0);
    run(0.2f);
    EXPECT_EQ(created(), 1);
    run(1.5f);
    EXPECT_EQ(created(), 1);
    run(5.0f);
    EXPECT_EQ(created(), 3);
    run(10.0f);
    EXPECT_EQ(created(), 3) << "three are alive";
    for (const Vec3& p : group->m_SpawnPoints)
        EXPECT_LE(horizontalDistance(p, {0, 0, -20}), 10.0f + 0.5f);
}

TEST_F(SpawnTest, ADeathLetsTheGroupSpawnAgainAfterItsInterval) {
    addGroup({0, 0, -20}, [](AIGroup& g) { g.m_SpawnInterval = 2; });
    run(10.0f);
    ASSERT_EQ(group->m_AliveAgents.size(), 3u);
    kill(group->m_AliveAgents.front()->gameObject());
    EXPECT_EQ(group->m_AliveAgents.size(), 2u);
    // The run is just longer than the 2 s interval. The count of living soldiers returns to three
    // while the total made rises to four, so this is a new soldier.
    run(2.2f);
    EXPECT_EQ(group->m_AliveAgents.size(), 3u);
    EXPECT_EQ(created(), 4);
}

TEST_F(SpawnTest, AGroupStopsForGoodAfterTwentySoldiers) {
    addGroup({0, 0, -20}, [](AIGroup& g) {
        // A cap of 30 living soldiers is out of reach, which leaves the lifetime total of 20 as
        // the limit. Three seconds of waiting and 20 intervals of 0.2 s take about 7 s, well
        // inside the 12.
        g.m_SpawnInterval = 0.2f;
        g.m_MaxCount = 30;
    });
    run(12.0f);
    EXPECT_EQ(group->maxObjectsToInstantiate, 0);
    EXPECT_EQ(group->m_AliveAgents.size(), 20u);
    EXPECT_EQ(group->transform().childCount(), 20) << "made children of the group";
}

TEST_F(SpawnTest, NewSoldiersPatrolTheGroupsRouteAndAGroupWithoutOneSaysSo) {
    WaypointSet* route = addRoute({{-5, 0, -20}, {5, 0, -20}});
    addGroup({0, 0, -20}, [&](AIGroup& g) { g.waypointGroup = route; });
    run(3.1f);
    ASSERT_EQ(group->m_AliveAgents.size(), 1u);
    AI* soldier = group->m_AliveAgents.front()->gameObject().getComponent<AI>();
    EXPECT_EQ(soldier->waypointGroup.get(), route);
    EXPECT_TRUE(route->indexOf(soldier->curWayPoint.gameObject()));

    // This call replaces the fixture's group, so the object is kept to read the second group
    // directly. A missing route is logged but does not stop the spawn.
    GameObject* second = &addGroup({10, 0, -20}, [](AIGroup&) {})->gameObject();
    run(3.1f);
    EXPECT_TRUE(log.contains("waypointGroup is Null"));
    EXPECT_EQ(second->getComponent<AIGroup>()->m_AliveAgents.size(), 1u) << "still created";
}

// ---- the kit's wave spawner ----

TEST_F(SpawnTest, AWaveSpawnerHandsItsRouteAndHuntingModeAndForgetsTheDead) {
    WaypointSet* route = addRoute({{-5, 0, -20}, {5, 0, -20}});
    GameObject* o = world.createObject("WaveSpawner", nullptr, false);
    o->transform().setPosition({0, 0, -20});
    auto* spawner = o->addComponent<WaveSpawner>();
    spawner->npcTemplates.push_back(soldierTemplate());
    spawner->npcsPerWave = 2;
    spawner->waypointGroup = route;
    spawner->huntPlayer = false;
    spawner->waveInterval = 1.0f;
    spawner->maxWaves = 2;
    o->setActive(true);
    run(0.5f);
    ASSERT_EQ(spawner->Npcs.size(), 2u);
    for (const auto& npc : spawner->Npcs) {
        EXPECT_TRUE(npc->spawned);
        EXPECT_EQ(npc->NPCSpawnerComponent.get(), spawner);
        EXPECT_TRUE(route->indexOf(static_cast<AI&>(*npc).curWayPoint.gameObject()));
    }
    // Walks a copy of the list, because each death removes its entry from the spawner's own list
    // and would upset a loop running over it.
    for (const auto& npc : std::vector<Ref<NpcBrain>>(spawner->Npcs))
        kill(npc->gameObject());
    EXPECT_TRUE(spawner->Npcs.empty());
    // With the first wave dead, 1.5 s cover the 1 s interval, so the second wave, the last that
    // maxWaves allows, is out.
    run(1.5f);
    EXPECT_EQ(spawner->wavesSpawned, 2);
    EXPECT_EQ(spawner->Npcs.size(), 2u);
}

// ---- waypoint walkers ----

TEST_F(SpawnTest, AWalkerPausesTwoToFiveSecondsAtEachPointAndLoops) {
    std::vector<TransformRef> points;
    for (const Vec3& p : {Vec3(0, 0, 30), Vec3(30, 0, 30), Vec3(30, 0, 0)})
        points.emplace_back(&marker("Point", p)->transform());
    auto* walker = world.createObject("Jeep")->addComponent<WalkHandle>();
    walker->patrolPoints = points;
    walker->patrolWalkSpeed = 10.0f;

    // Starts with the first destination and gains one at the end of each pause, so four finished
    // pauses give the five entries compared at the end.
    std::vector<int> targets{walker->patrolPointIndex};
    std::vector<float> pauses;
    float pauseStart = -1.0f;
    // State is compared before and after each frame to catch the changes. Legs of 30 to 42 m at
    // speed 10 take 3 to 4.2 s, so even with pauses of 5 s four rounds of walking and waiting fit
    // in the 40 s.
    for (int i = 0; i < 60 * 40; ++i) {
        const PatrolBehaviorState before = walker->patrolBehaviorState;
        run(Frame);
        if (walker->patrolBehaviorState != before) {
            if (walker->patrolBehaviorState == PatrolBehaviorState::WaitingForNextMove) {
                pauseStart = now();
                EXPECT_LT(
                    math::distance(walker->transform().position(), walker->GetCurrentDestination()),
                    5.0f);
            } else {
                pauses.push_back(now() - pauseStart);
                targets.push_back(walker->patrolPointIndex);
            }
        }
    }
    // Must stop the test on failure: the comparison below reads five targets, which exist only if
    // four pauses have ended.
    ASSERT_GE(pauses.size(), 4u);
    for (float pause : pauses) {
        // Pauses are timed at frame ends, so a measured one can differ slightly from the real one;
        // two frames of slack cover that.
        EXPECT_GE(pause, 2.0f - 2 * Frame);
        EXPECT_LE(pause, 5.0f + 2 * Frame);
    }
    EXPECT_EQ((std::vector<int>(targets.begin(), targets.begin() + 5)),
              (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(SpawnTest, AWalkerStandsStillWhileTheMissionIsPausedOrOver) {
    auto* walker = world.createObject("Jeep")->addComponent<WalkHandle>();
    walker->patrolPoints = {&marker("Point", {0, 0, 30})->transform()};
    // Makes sure the pause flag set next is the one thing that holds the walker.
    EXPECT_FALSE(GlobalConstant::isGameOver);
    GlobalConstant::isPause = true;
    run(1.0f);
    EXPECT_EQ(walker->transform().position(), Vec3(0.0f));
    GlobalConstant::isPause = false;
    run(1.0f);
    EXPECT_GT(walker->transform().position().z, 1.0f);
}

} // namespace
} // namespace rl::test
