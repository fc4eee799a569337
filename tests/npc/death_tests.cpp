// Hit zones, the damage receiver's reaction and death bookkeeping: kills, head and heart shots,
// partner deaths, the kill reward and the mission's end.
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "fps/PositionalAudio.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "mission/MissionControllersProgress.h"
#include "state/GameStateHandler.h"
#include "state/SceneObjectsContainer.h"
#include "tests/npc/NpcScene.h"

namespace rl::test {
namespace {

// Kills or wounds soldiers and checks what follows: kill counters, rewards, the mission's end,
// effects and the soldier's own reaction. mission builds the controllers that answer a death,
// target adds a soldier with known health, and shoot or shootOwnCollider sends damage through a
// body part or past it. Where a mission is used, it comes first, then the target, a short run and
// the hit. The counters live in GlobalConstant and outlast a single soldier, so tests that loop
// over cases reset them when they need exact numbers.
struct DeathTest : NpcScene {
    GameController* game = nullptr;
    std::vector<Vec3> rewards;
    int deaths = 0;

    // The settings store is shared by the whole process. One in memory keeps the tests away from
    // stored settings, and the destructor takes it out again so that it does not reach the next
    // test.
    DeathTest() { Settings::use(std::make_unique<MemorySettingsStore>()); }
    ~DeathTest() override { Settings::use(nullptr); }

    // A mission that needs `kills` kills, `heads` of them head shots and `hearts` heart shots,
    // answering the characters as the game does. Its kill rewards are recorded where they drop.
    void mission(int kills, int heads = 0, int hearts = 0) {
        world.services.install<MissionProgress, MissionControllersProgress>();
        world.createObject("GameStateHandler")->addComponent<GameStateHandler>();
        // Created inactive and switched on only once the templates are in place, so the container
        // does not wake up without them. The level below is built in the same way.
        GameObject* registryObject = world.createObject("SceneObjectsContainer", nullptr, false);
        auto* container = registryObject->addComponent<SceneObjectsContainer>();
        container->templatesContainer = std::make_shared<TemplatesContainer>();
        // The prefab captures the fixture and notes where each reward is dropped. It fills both
        // reward slots, so the record is complete whichever slot is picked.
        const Prefab reward = [this](World& w, const Spawn& spawn) {
            rewards.push_back(spawn.position);
            return w.createObject("Reward");
        };
        container->templatesContainer->rewardsOnKill = {reward, reward};
        registryObject->setActive(true);
        GameObject* level = world.createObject("Level", nullptr, false);
        auto* controller = level->addComponent<LevelController>();
        controller->remainingTimeForLevel = 600;
        controller->animalsTokill = kills;
        controller->animalsToKillWithHeadShoot = heads;
        controller->animalsToKillWithHeartShoot = hearts;
        level->setActive(true);
        game = world.createObject("GameController")->addComponent<GameController>();
    }

    AI* target(bool counted, float hitPoints = 100) {
        AI* soldier = addSoldier({{0, 0, 10}, 180, [counted](AI& s) {
                                      // counted also sets RewardOnDeadFlag below, so one argument
                                      // decides whether the death counts as a kill and whether it
                                      // earns a reward.
                                      s.isThisAnimalToKill = counted;
                                      s.spawned = true;
                                  }});
        DamageReceiver& receiver = receiverOf(*soldier);
        // Both values are set because some reactions depend on the share of health left. Changing
        // hitPoints alone would make a fresh soldier look wounded.
        receiver.hitPoints = hitPoints;
        receiver.initialHitPoints = hitPoints;
        receiver.RewardOnDeadFlag = counted;
        soldier->gameObject().getComponent<EnemyDead>()->OnDead->add([this] { ++deaths; });
        return soldier;
    }

    // A shot of the player from `distance` in front of the part.
    void shoot(Component& soldier, const char* partName, float damage, float distance = 10,
               bool explosion = false) {
        DamageZone& zone = part(soldier, partName);
        // Only the position handed over moves back along z, not the player's eye. A distance of 15
        // therefore changes what the hit reports and leaves the scene as it is.
        const Vec3 at = zone.transform().position() - Vec3(0, 0, distance);
        zone.ApplyDamage(damage, {0, 0, 1}, at, &eye->transform(), true, explosion);
    }
    void shootOwnCollider(Component& soldier, float damage) {
        // This goes straight to the receiver, so no part multiplies the damage and no body part is
        // reported: 150 here means 150.
        receiverOf(soldier).ApplyDamage(damage, {0, 0, 1}, {0, 1.6f, 0}, &eye->transform(), true,
                                        false);
    }
    int counted(const char* className) const {
        int n = 0;
        // Only objects at the top of the active scene are looked at; one parented to another
        // object is not counted.
        for (GameObject* root : world.activeScene()->rootObjects())
            n += root->name == className;
        return n;
    }
};

TEST_F(DeathTest, AHeadShotKillOfACountedSoldierCountsAKillAndAHeadShotAndEndsTheMission) {
    // One kill is needed and it must be a head shot, so the single shot below meets both targets
    // and wins at once.
    mission(1, 1);
    AI* soldier = target(true);
    run(0.1f);
    shoot(*soldier, "Head", 30); // x 4 on the head: 120 of its 100 hit points

    // The hit takes 120 from 100, and health stops at zero instead of going to -20.
    EXPECT_FLOAT_EQ(receiverOf(*soldier).hitPoints, 0.0f);
    EXPECT_EQ(GlobalConstant::animalsKilled, 1);
    EXPECT_EQ(GlobalConstant::animalsKilledWithHeadShoot, 1);
    EXPECT_EQ(GlobalConstant::animalsKilledWithHeartShoot, 0);
    EXPECT_EQ(deaths, 1) << "OnDead was raised";
    ASSERT_EQ(rewards.size(), 1u) << "the kill reward was asked for";
    EXPECT_EQ(rewards[0], soldier->transform().position());
    EXPECT_EQ(GameStateHandler::Instance()->bodyPartHitted, BodyPart::HeadShot);
    EXPECT_TRUE(GameStateHandler::Instance()->levelWinCalledFlag);
    EXPECT_TRUE(game->isSequenceRunning("GameSuccessPannel"));
    EXPECT_TRUE(receiverOf(*soldier).isLevelWinCalled);
    EXPECT_FALSE(soldier->enabled()) << "the dead soldier is switched off";
    EXPECT_FALSE(registry->isRegistered(*soldier));
}

TEST_F(DeathTest, HeartAndBodyPartsCountAsTheyAreAndMultiplyThePlayersDamage) {
    struct Case {
        const char* part;
        float damage;
        bool dies;
        int heads, hearts;
    };
    // Against 100 hit points: 34 x 3 = 102 kills, 99 leaves 1, and 100 and 25 x 4 = 100 reach
    // exactly zero, which already counts as dead.
    const Case cases[] = {
        {"Heart", 34, true, 0, 1}, // x 3
        {"Body", 99, false, 0, 0}, // x 1
        {"Body", 100, true, 0, 0},
        {"Head", 25, true, 1, 0}, // x 4
    };
    // Ten kills are out of reach here, so no case ends the mission and disturbs the next.
    mission(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + std::to_string(c.damage));
        // The counters are global and would add up over the cases; the third case would otherwise
        // report more than its own kill.
        GlobalConstant::animalsKilled = GlobalConstant::animalsKilledWithHeadShoot =
            GlobalConstant::animalsKilledWithHeartShoot = 0;
        AI* soldier = target(true);
        run(0.1f);
        shoot(*soldier, c.part, c.damage);
        EXPECT_EQ(receiverOf(*soldier).isDead(), c.dies);
        EXPECT_EQ(GlobalConstant::animalsKilled, c.dies ? 1 : 0);
        EXPECT_EQ(GlobalConstant::animalsKilledWithHeadShoot, c.heads);
        EXPECT_EQ(GlobalConstant::animalsKilledWithHeartShoot, c.hearts);
        // Only a hit that the soldier survives raises this flag. It is lowered by hand afterwards
        // so that the next case starts without it.
        EXPECT_EQ(GlobalConstant::isHited, !c.dies);
        GlobalConstant::isHited = false;
        world.destroy(&soldier->gameObject());
        run(Frame);
    }
}

TEST_F(DeathTest, AnUncountedSoldierDiesButCountsNothing) {
    // A single counted kill would end this mission, so the missing success and failure sequences
    // show that the death never reached the count.
    mission(1);
    AI* soldier = target(false);
    run(0.1f);
    shoot(*soldier, "Head", 30);
    EXPECT_TRUE(receiverOf(*soldier).isDead());
    EXPECT_FALSE(soldier->enabled());
    EXPECT_EQ(GlobalConstant::animalsKilled, 0);
    // OnDead stays silent too, although the soldier is dead and switched off: the event belongs to
    // counted kills.
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(rewards.empty());
    EXPECT_FALSE(game->isSequenceRunning("GameSuccessPannel"));
    EXPECT_FALSE(game->isSequenceRunning("GameOverPannel"));
}

TEST_F(DeathTest, AKillWithoutABodyPartNeverCountsAHeadOrHeartShot) {
    // Head and heart targets are open and the total of five is not reached, so neither kill ends
    // the mission and the counters alone tell the result.
    mission(5, 1, 1);
    AI* ownCollider = target(true);
    AI* npcShot = target(true);
    run(0.1f);
    shootOwnCollider(*ownCollider, 500);
    // Another NPC's shot on the head passes the damage on unscaled and without the part.
    part(*npcShot, "Head").ApplyDamage(100, {0, 0, 1}, {0, 1.6f, 0}, nullptr, false, false);
    EXPECT_EQ(GlobalConstant::animalsKilled, 2);
    EXPECT_EQ(GlobalConstant::animalsKilledWithHeadShoot, 0);
    EXPECT_EQ(GlobalConstant::animalsKilledWithHeartShoot, 0);
}

TEST_F(DeathTest, ReachingTheKillsWithAnOpenHeadShotTargetFailsTheMissionEitherWay) {
    for (bool located : {true, false}) {
        SCOPED_TRACE(located ? "body part" : "own collider");
        GlobalConstant::restoreStartValues();
        // The kill total is one and so is the head shot target. A kill elsewhere fills the total
        // with 0 of 1 head shots, and the mission can no longer be won.
        mission(1, 1);
        // The clean-up at the end of a pass leaves the GameStateHandler in the world, so a failure
        // noted in the first pass could otherwise pass for one in the second.
        GameStateHandler::Instance()->levelFailedCalledFlag = false;
        AI* soldier = target(true);
        run(0.1f);
        if (located)
            shoot(*soldier, "Body", 150);
        else
            shootOwnCollider(*soldier, 150);
        EXPECT_EQ(GlobalConstant::animalsKilled, 1);
        EXPECT_TRUE(GameStateHandler::Instance()->levelFailedCalledFlag);
        EXPECT_FALSE(GameStateHandler::Instance()->levelWinCalledFlag);
        EXPECT_TRUE(game->isSequenceRunning("GameOverPannel"));
        EXPECT_FALSE(game->isSequenceRunning("GameSuccessPannel"));
        EXPECT_TRUE(receiverOf(*soldier).isLevelWinCalled);
        world.destroy(&game->gameObject());
        world.destroy(world.find("Level"));
        world.destroy(world.find("SceneObjectsContainer"));
        run(Frame);
    }
}

TEST_F(DeathTest, PartnerDeathsRaiseTheFlagAtTheSecondAndAreNeverKills) {
    mission(1);
    AI* first = target(true);
    AI* second = target(true);
    // The tag makes these soldiers partners. It outweighs the counted flag given to target: both
    // die, yet no kill is counted and OnDead is not raised.
    first->gameObject().tag = "NPC";
    second->gameObject().tag = "NPC";
    run(0.1f);
    // 50 x 4 = 200 kills the first partner. One death only raises the count; isPartnerDie needs
    // the second.
    shoot(*first, "Head", 50);
    EXPECT_EQ(GlobalConstant::deathCountPartner, 1);
    EXPECT_FALSE(GlobalConstant::isPartnerDie);
    shoot(*second, "Body", 200);
    EXPECT_EQ(GlobalConstant::deathCountPartner, 2);
    EXPECT_TRUE(GlobalConstant::isPartnerDie);
    EXPECT_EQ(GlobalConstant::animalsKilled, 0);
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(game->isSequenceRunning("GameSuccessPannel"));
}

TEST_F(DeathTest, TheCloseKillEffectNeedsAKillFromUnderFifteenWithoutAnExplosion) {
    struct Case {
        const char* name;
        float damage, distance;
        bool explosion;
        int sounds;
        bool effect;
    };
    // Each row after the first changes one condition: the distance, the blast or the damage.
    // Exactly 15 is already too far. A plain hit makes one sound, and the effect adds a second.
    const Case cases[] = {
        {"close kill", 200, 10, false, 2, true},
        {"kill from 15", 200, 15, false, 1, false},
        {"close blast", 200, 10, true, 1, false},
        {"close wound", 10, 10, false, 1, false},
    };
    mission(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AI* soldier = target(true);
        DamageZone& body = part(*soldier, "Body");
        body.headShot = std::make_shared<AudioClip>();
        // 4410 samples last 0.1 s at 44100 a second, so the 0.2 s run at the end of the pass
        // outlasts the clip and the next case counts only its own sounds.
        body.headShot->samples.assign(4410, 0.0f);
        // A chance of 1 takes luck out of the slow motion, so its absence in a row is due to that
        // row's condition.
        body.sloMoKillChance = 1.0f;
        run(0.1f);
        shoot(*soldier, "Body", c.damage, c.distance, c.explosion);
        EXPECT_EQ(counted("PositionalAudio"), c.sounds);
        EXPECT_EQ(body.headShotState, c.effect);
        EXPECT_EQ(vitals->isSequenceRunning("BulletTime"), c.effect) << "slow motion for the kill";
        // Slow motion is stopped before the run and the time scale restored after it, so a
        // sequence cut short cannot slow down the next case.
        vitals->stopAllSequences();
        world.destroy(&soldier->gameObject());
        run(0.2f); // the sounds have played
        world.clock.timeScale = 1.0f;
    }
}

TEST_F(DeathTest, ASecondFatalHitChangesNothing) {
    mission(3);
    AI* soldier = target(true);
    run(0.1f);
    // 30 x 4 = 120 kills at once. The two hits after it arrive by different ways, through the head
    // and straight at the receiver, and neither may count again.
    shoot(*soldier, "Head", 30);
    shoot(*soldier, "Head", 30);
    shootOwnCollider(*soldier, 30);
    EXPECT_EQ(GlobalConstant::animalsKilled, 1);
    EXPECT_EQ(GlobalConstant::animalsKilledWithHeadShoot, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(DeathTest, WhatNoMissionAnswersIsLoggedAndTheKillStillCounts) {
    const char* noLevel = "No LevelController for LevelWinCondition";
    const char* noReward = "No GameController for RewardOnKill";
    const char* noSuccess = "No GameController for GameSuccessPannel";
    struct Case {
        const char* what;
        bool installed;
        bool level;
        std::vector<const char*> logged;
        std::vector<const char*> notLogged;
    };
    // The third row gets further than the others: its level is won by the one kill, and only then
    // is a GameController missed for the success panel. Without a level the win is never decided,
    // so that message must not appear.
    const Case cases[] = {
        {"nothing installed", false, false, {noLevel, noReward}, {noSuccess}},
        {"a mission without its controllers", true, false, {noLevel, noReward}, {noSuccess}},
        {"a won level without a game controller", true, true, {noReward, noSuccess}, {noLevel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalConstant::restoreStartValues();
        // The service may remain from the case before, so it is removed first and installed again
        // only where the row asks for it.
        world.services.uninstall<MissionProgress>();
        if (c.installed) world.services.install<MissionProgress, MissionControllersProgress>();
        if (c.level) {
            world.createObject("GameStateHandler")->addComponent<GameStateHandler>();
            GameObject* level = world.createObject("Level", nullptr, false);
            auto* controller = level->addComponent<LevelController>();
            controller->remainingTimeForLevel = 600;
            controller->animalsTokill = 1;
            level->setActive(true);
        }
        AI* soldier = target(true);
        run(0.1f);
        // Emptied just before the shot, so messages from building the scene can neither satisfy
        // nor break the checks.
        log.clear();
        shoot(*soldier, "Head", 30);
        EXPECT_EQ(GlobalConstant::animalsKilled, 1);
        for (const char* line : c.logged)
            EXPECT_TRUE(log.contains(LogLevel::Error, line)) << line;
        for (const char* line : c.notLogged)
            EXPECT_FALSE(log.contains(line)) << line;
        // Rows without a level never made these objects, so each is looked up and destroyed only
        // if found.
        for (const char* name : {"Level", "GameStateHandler"})
            if (GameObject* made = world.find(name)) world.destroy(made);
        world.destroy(&soldier->gameObject());
        run(Frame);
    }
}

TEST_F(DeathTest, AKillWithoutAnEnemyDeadComponentIsStillCounted) {
    mission(5);
    AI* soldier = target(true);
    // This has to come after target, which attaches its listener to this very component.
    world.destroy(soldier->gameObject().getComponent<EnemyDead>());
    run(0.1f);
    shoot(*soldier, "Head", 30);
    EXPECT_EQ(GlobalConstant::animalsKilled, 1);
    EXPECT_TRUE(log.contains("No Enemy Dead Script Attached"));
}

TEST_F(DeathTest, ABodyPartWithoutItsCharacterOnlyLogs) {
    mission(1);
    AI* soldier = target(true);
    run(0.1f);
    BodyPartReceiver& head = part(*soldier, "Head");
    // Cut only after the soldier has run, so the link is gone at the moment of the hit. 500 x 4
    // would kill many times over, so a living soldier proves that the damage was not passed on.
    head.AIComponent.reset();
    shoot(*soldier, "Head", 500);
    EXPECT_FALSE(receiverOf(*soldier).isDead());
    EXPECT_TRUE(log.contains("Body part Soldier/Head has no reference to its character component"));
}

// ---- the reaction to hits ----

TEST_F(DeathTest, ASoldierBelowTwoThirdsOfItsHealthTurnsOnWhoeverHurtsIt) {
    mission(10);
    AI* soldier = target(false);
    AI* enemy = addSoldier({{6, 0, 10}, 180, [](AI& s) {
                                s.spawned = true;
                                s.factionNum = 3;
                            }});
    run(0.1f);
    DamageReceiver& receiver = receiverOf(*soldier);
    // 100 - 30 leaves 70, still above two thirds of 100 (about 66.7), so the soldier does not
    // turn. The time of the attack is noted all the same.
    receiver.ApplyDamage(30, {0, 0, 1}, {6, 1, 10}, &enemy->transform(), false, false);
    EXPECT_FALSE(soldier->damaged) << "70 of 100 left: not yet";
    EXPECT_FLOAT_EQ(soldier->attackedTime, now());
    // This leaves 60, already below the limit, so only the explosion flag keeps the soldier from
    // turning. The same hit without it, next, leaves 50 and does turn it.
    receiver.ApplyDamage(10, {0, 0, 1}, {6, 1, 10}, &enemy->transform(), false, true);
    EXPECT_FALSE(soldier->damaged) << "a blast turns nobody";
    receiver.ApplyDamage(10, {0, 0, 1}, {6, 1, 10}, &enemy->transform(), false, false);
    EXPECT_TRUE(soldier->damaged);
    EXPECT_EQ(soldier->TargetAIComponent.get(), enemy);
    EXPECT_FLOAT_EQ(soldier->targetEyeHeight, enemy->eyeHeight);

    AI* other = target(false);
    run(0.1f);
    // Only the current health is lowered; the initial value stays 100. The body shot of 5 then
    // leaves 45, below two thirds, so a single hit from the player is enough.
    receiverOf(*other).hitPoints = 50;
    shoot(*other, "Body", 5);
    EXPECT_TRUE(other->damaged);
    EXPECT_TRUE(other->playerAttacked);
    EXPECT_TRUE(other->targetIsPlayer());
}

} // namespace
} // namespace rl::test
