// What a soldier sees and hears: CanSeeTarget and the registry's closest-target search.
#include "tests/npc/NpcScene.h"

namespace rl::test {
namespace {

// Soldiers whose behaviour does not run, long past their blind first second: only the sight
// test changes what they know.
struct PerceptionTest : NpcScene {
    // Puts spawnTime ten seconds before zero, so a look made right after creation is already past
    // the blind second. The lambda copies faction, so the configuration does not depend on this
    // call's arguments staying alive.
    AI* still(const Vec3& at, float heading, int faction = 2) {
        return addSoldier({at, heading, [faction](AI& s) {
                               s.spawned = true;
                               s.spawnTime = -10.0f;
                               s.factionNum = faction;
                           }});
    }
    // The order matters: creating a soldier lowers the flag, so it is raised after the run that
    // brings the soldiers to life. A test that adds another soldier later has to settle again, as
    // the loops over cases do.
    void settle() {
        run(0.1f);
        GlobalConstant::isFirstShootFire = true;
    }
    // Makes one look at a moment the test chooses. The sync carries positions set since the last
    // frame over to the physics shapes; without it the ray could meet the old ones.
    void look(AI& soldier) {
        PhysicsWorld::of(world).syncTransforms();
        soldier.CanSeeTarget();
    }
};

// Soldier, distance and view are the same for both looks and the flag alone changes, so the first
// refusal cannot come from the angle or from something in the way.
TEST_F(PerceptionTest, NothingIsSeenBeforeThePlayersFirstShotIsRegistered) {
    AI* soldier = still({0, 0, 10}, 180);
    run(0.1f);
    ASSERT_FALSE(GlobalConstant::isFirstShootFire) << "every soldier lowers the flag at creation";
    soldier->aimAtPlayer();
    look(*soldier);
    EXPECT_FALSE(soldier->targetVisible);
    EXPECT_FALSE(soldier->sightBlocked) << "the view itself is clear";

    GlobalConstant::isFirstShootFire = true;
    look(*soldier);
    EXPECT_TRUE(soldier->targetVisible);
    EXPECT_TRUE(log.contains("Fire"));
}

TEST_F(PerceptionTest, TheFirstSecondAfterTheBehaviourStartsIsBlind) {
    AI* soldier = still({0, 0, 10}, 180);
    settle();
    soldier->aimAtPlayer();
    // The soldier's age is now() less spawnTime: 0.5 s falls inside the blind second, 1.5 s
    // outside. Moving spawnTime instead of running the world leaves the rest of the scene as it
    // was.
    soldier->spawnTime = now() - 0.5f;
    look(*soldier);
    EXPECT_FALSE(soldier->targetVisible);
    soldier->spawnTime = now() - 1.5f;
    look(*soldier);
    EXPECT_TRUE(soldier->targetVisible);
}

TEST_F(PerceptionTest, AWallBlocksTheViewUnlessTheRaySkipsItsLayer) {
    AI* soldier = still({0, 0, 10}, 180);
    GameObject* wall = world.createObject("Wall");
    wall->transform().setPosition({0, 1, 5});
    // The wall fills z = 4.75 to 5.25, midway between the soldier at z = 10 and the player at the
    // origin, so it cuts the line of sight.
    wall->addComponent<BoxCollider>()->setSize({4, 4, 0.5f});
    settle();
    soldier->aimAtPlayer();
    look(*soldier);
    EXPECT_FALSE(soldier->targetVisible);
    EXPECT_TRUE(soldier->sightBlocked);

    soldier->searchMask = 1u << 20; // nothing is on that layer: the ray hits nothing at all
    look(*soldier);
    EXPECT_TRUE(soldier->hits.empty());
    EXPECT_TRUE(soldier->targetVisible) << "an empty ray is a clear view";
    EXPECT_FALSE(soldier->sightBlocked);
}

TEST_F(PerceptionTest, APlayerBehindTheBackIsSeenOnlyByAnAlertSoldier) {
    struct Case {
        const char* name;
        std::function<void(PerceptionTest&, AI&)> alert;
        bool seen;
    };
    // Each entry is applied to a soldier with its back to the player. The first changes nothing
    // and is the one that must not see; the others each give one reason for alertness, such as a
    // timeout 3 s ahead or a hit 2 s ago.
    const Case cases[] = {
        {"unaware", [](PerceptionTest&, AI&) {}, false},
        {"hunting", [](PerceptionTest&, AI& s) { s.huntPlayer = true; }, true},
        {"alerted", [](PerceptionTest& t, AI& s) { s.timeout = t.now() + 3; }, true},
        {"hit lately", [](PerceptionTest& t, AI& s) { s.attackedTime = t.now() - 2; }, true},
        {"heard the player", [](PerceptionTest&, AI& s) { s.heardPlayer = true; }, true},
        {"player sprints", [](PerceptionTest& t, AI&) { t.walker->sprintActive = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AI* soldier = still({0, 0, 10}, 0); // facing away from the player
        settle();
        // The player's walker outlives the soldiers of the loop, so a sprint left on would alert
        // the next one too. It is cleared before the case makes its own change.
        walker->sprintActive = false;
        soldier->aimAtPlayer();
        c.alert(*this, *soldier);
        look(*soldier);
        EXPECT_EQ(soldier->targetVisible, c.seen);
        EXPECT_EQ(soldier->playerIsBehind, !c.seen);
        world.destroy(&soldier->gameObject());
        run(Frame);
    }
}

TEST_F(PerceptionTest, TheBehindTestNeverAppliesToAnotherNpc) {
    AI* soldier = still({0, 0, 10}, 0, 2);
    AI* enemy = still({0, 0, 20}, 180, 3); // behind nothing: in front of the soldier
    AI* rear = still({0, 0, 2}, 0, 3);     // behind the soldier's back
    settle();
    // The target, its component and its eye height are set by hand, so the look is tested without
    // a registry search. The rear NPC stands 8 m behind an unalerted soldier, where a player would
    // go unseen.
    for (AI* npc : {enemy, rear}) {
        soldier->target = &npc->transform();
        soldier->TargetAIComponent = npc;
        soldier->targetEyeHeight = npc->eyeHeight;
        look(*soldier);
        EXPECT_TRUE(soldier->targetVisible) << npc->transform().position().z;
    }
}

TEST_F(PerceptionTest, FactionOneNeitherHearsNorGetsThePlayerAndThePlayerBlocksItsView) {
    AI* friendly = still({0, 0, -6}, 0, 1);
    AI* enemy = still({0, 0, 6}, 180, 2); // the player stands between them
    settle();
    // In the hearing test below a faction 2 soldier hears a shot half a second old from 10 m. This
    // one is fresher and nearer, 6 m away, so the faction is what keeps the soldier deaf.
    weapon->shootStartTime = now();
    look(*friendly);
    EXPECT_FALSE(friendly->heardPlayer);

    // The player is 6 m away and the enemy 12 m, both inside the range of 30. Distance alone would
    // pick the player, so getting the enemy shows that faction 1 leaves the player out.
    registry->FindClosestTarget(friendly->gameObject(), *friendly, friendly->transform().position(),
                                30, 1);
    EXPECT_EQ(friendly->target.get(), &enemy->transform()) << "the enemy, not the nearer player";
    look(*friendly);
    EXPECT_FALSE(friendly->targetVisible) << "the player's body is in the way";
    EXPECT_TRUE(friendly->sightBlocked);

    friendly->playerAttacked = true; // once hit by the player it hears and looks through
    // Both references are cleared so that the next look starts without a target and the enemy from
    // the search plays no part in it.
    friendly->target = nullptr;
    friendly->TargetAIComponent.reset();
    look(*friendly);
    EXPECT_TRUE(friendly->heardPlayer);
}

TEST_F(PerceptionTest, HearingNeedsARecentLoudShotAndNoRecentPutDown) {
    struct Case {
        const char* name;
        float shotAgo;
        bool silent;
        float putDownAgo;
        float distance;
        bool heard;
    };
    // Each refusal differs from the first entry in one value. The limits lie between the tested
    // pairs: a shot 0.5 s old is heard and one 2.5 s old is not; a put-down 2 s ago deafens and
    // one 3 s ago does not. The value 100 keeps the put-down out of play.
    const Case cases[] = {
        {"a fresh shot", 0.5f, false, 100, 10, true},
        {"an old shot", 2.5f, false, 100, 10, false},
        {"a silenced weapon", 0.5f, true, 100, 10, false},
        {"just put something down", 0.5f, false, 2.0f, 10, false},
        {"put down a while ago", 0.5f, false, 3.0f, 10, true},
        {"out of earshot", 0.5f, false, 100, 35, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Heading 0 turns the soldier away from the player at the origin, so noticing the player
        // here rests on hearing, not sight.
        AI* soldier = still({0, 0, c.distance}, 0);
        settle();
        run(3.0f); // so that every "ago" lies after the start
        weapon->shootStartTime = now() - c.shotAgo;
        weapon->silentShots = c.silent;
        walker->dropTime = now() - c.putDownAgo;
        look(*soldier);
        EXPECT_EQ(soldier->heardPlayer, c.heard);
        // Hearing also makes the player the target and sets the alert to end 6 s from now. The
        // exact comparison works because no frame runs between the look and the check, so now() is
        // unchanged.
        if (c.heard) {
            EXPECT_TRUE(soldier->targetIsPlayer());
            EXPECT_FLOAT_EQ(soldier->timeout, now() + 6);
        }
        world.destroy(&soldier->gameObject());
        run(Frame);
    }
}

TEST_F(PerceptionTest, ALeaningPlayerIsAimedAtThroughTheLeanPointAndBackAgain) {
    AI* soldier = still({0, 0, 10}, 180);
    settle();
    soldier->aimAtPlayer();
    // Supplies the alertness that the lean needs; the next test leaves this line out and the
    // soldier keeps aiming at the player.
    soldier->heardPlayer = true;
    walker->leanAmt = 0.5f;
    look(*soldier);
    EXPECT_TRUE(soldier->targetIsLeanPoint());
    EXPECT_FLOAT_EQ(soldier->targetEyeHeight, 0.0f);

    walker->leanAmt = 0.05f;
    look(*soldier);
    EXPECT_TRUE(soldier->targetIsPlayer());

    // The lean point is taken up again first, so the return to the player below can come from the
    // distance and not from the small lean just tested.
    walker->leanAmt = 0.5f;
    look(*soldier);
    ASSERT_TRUE(soldier->targetIsLeanPoint());
    movePlayer({0, 0, 8.5f}); // within 2 of the soldier's eye
    look(*soldier);
    EXPECT_TRUE(soldier->targetIsPlayer());
}

TEST_F(PerceptionTest, AnUnalertedSoldierIgnoresTheLean) {
    AI* soldier = still({0, 0, 10}, 180);
    settle();
    soldier->aimAtPlayer();
    walker->leanAmt = 0.5f;
    look(*soldier);
    EXPECT_TRUE(soldier->targetIsPlayer());
}

TEST_F(PerceptionTest, ADeadTargetIsDroppedAtTheNextLook) {
    AI* soldier = still({0, 0, 10}, 180, 2);
    AI* enemy = still({5, 0, 10}, 180, 3);
    settle();
    soldier->target = &enemy->transform();
    soldier->TargetAIComponent = enemy;
    soldier->targetVisible = true;
    // Disabling the component stands for the death. The object itself stays, so the references do
    // not empty by themselves and the look has to clear them.
    enemy->setEnabled(false);
    look(*soldier);
    EXPECT_FALSE(soldier->target);
    EXPECT_FALSE(soldier->TargetAIComponent);
    EXPECT_FALSE(soldier->targetVisible);
}

TEST_F(PerceptionTest, ZeroSpawnChanceDestroysTheSoldierAtCreation) {
    AI* doomed = addSoldier({{0, 0, 10}, 180, [](AI& s) { s.randomSpawnChance = 0; }});
    AI* kept = addSoldier({{3, 0, 10}, 180});
    // The references are taken before the run because doomed may point at a destroyed soldier
    // afterwards. A Ref tests false once its object is gone, so it can still be asked.
    Ref<AI> doomedRef(doomed), keptRef(kept);
    run(0.1f);
    EXPECT_FALSE(doomedRef);
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(registry->isRegistered(*kept));
}

TEST_F(PerceptionTest, EverySoldierAndAnimalFreezesInTheFrameOfTheLastBullet) {
    AI* a = addSoldier({{0, 0, 10}, 180});
    AI* b = addSoldier({{5, 0, 10}, 180});
    AIAnimal* wolf = addAnimal({{-5, 0, 10}, 180});
    run(0.5f);
    GlobalConstant::isLastBullet = true;
    run(Frame);
    // The list type is spelled out because soldiers and animals have different pointer types, from
    // which a plain braced list could not deduce one.
    for (NpcBehaviour* npc : std::initializer_list<NpcBehaviour*>{a, b, wolf}) {
        EXPECT_FALSE(npc->AnimatorComponent->enabled());
        EXPECT_FALSE(npc->agent->enabled());
    }
    EXPECT_TRUE(a->animatorFalseFlag);
    // Lowering the flag must not undo the freeze, so the world runs on for a second before the
    // animator is checked again.
    GlobalConstant::isLastBullet = false;
    run(1.0f);
    EXPECT_FALSE(a->AnimatorComponent->enabled()) << "frozen for the rest of the mission";
}

// ---- the registry ----

TEST(TargetRegistryTest, FactionsFightTheOtherTwoOfOneTwoAndThree) {
    // Runs from 0 to 4 to take in one number on either side of the valid factions. Of the 25 pairs
    // 6 are hostile: 1 against 3 fights, 2 against 2 does not, and 0 and 4 fight nobody.
    for (int a = 0; a <= 4; ++a)
        for (int b = 0; b <= 4; ++b) {
            const bool fighting = a >= 1 && a <= 3 && b >= 1 && b <= 3 && a != b;
            EXPECT_EQ(TargetRegistry::areHostile(a, b), fighting) << a << " vs " << b;
        }
}

TEST_F(PerceptionTest, TheRegistryGivesTheNearerOfPlayerAndEnemyWithSneakingShorteningTheReach) {
    struct Case {
        const char* name;
        bool crouched, prone, heard;
        float playerDistance;
        bool playerWins;
    };
    // The enemy NPC stands 20 away; the range is 30.
    const Case cases[] = {
        {"standing, nearer", false, false, false, 10, true},
        {"standing, farther", false, false, false, 25, false},
        {"crouched at 10 (reach 12)", true, false, false, 10, true},
        {"crouched at 14 (reach 12)", true, false, false, 14, false},
        {"prone at 10 (reach 9)", false, true, false, 10, false},
        {"prone at 8 (reach 9)", false, true, false, 8, true},
        {"prone but heard", false, true, true, 14, true},
    };
    // The reach shrinks from 30 to 12 for a crouched player and to 9 for a prone one. A prone
    // player at 10 is nearer than the enemy at 20 but out of reach, so the enemy wins; once heard,
    // the same posture is found even at 14.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AI* soldier = still({0, 0, 0}, 0, 2);
        AI* enemy = still({20, 0, 0}, 0, 3);
        settle();
        movePlayer({0, 0, c.playerDistance});
        walker->crouched = c.crouched;
        walker->prone = c.prone;
        soldier->heardPlayer = c.heard;
        soldier->target = nullptr;
        registry->FindClosestTarget(soldier->gameObject(), *soldier, {0, 0, 0}, 30, 2);
        EXPECT_EQ(soldier->targetIsPlayer(), c.playerWins);
        if (!c.playerWins) {
            EXPECT_EQ(soldier->TargetAIComponent.get(), enemy);
        }
        // Both NPCs go before the next case, or a leftover enemy would still be there for the next
        // search to find.
        world.destroy(&soldier->gameObject());
        world.destroy(&enemy->gameObject());
        run(Frame);
    }
}

TEST_F(PerceptionTest, AHuntingSoldierIsNotTurnedToAnotherNpc) {
    AI* soldier = still({0, 0, 0}, 0, 2);
    still({5, 0, 0}, 0, 3);
    settle();
    // The player is beyond the search range of 30 while an enemy stands 5 m away, so the search
    // has every reason to switch and hunting alone holds the target.
    movePlayer({0, 0, 35});
    soldier->huntPlayer = true;
    soldier->aimAtPlayer();
    registry->FindClosestTarget(soldier->gameObject(), *soldier, {0, 0, 0}, 30, 2);
    EXPECT_TRUE(soldier->targetIsPlayer());
    EXPECT_FALSE(soldier->TargetAIComponent);
}

} // namespace
} // namespace rl::test
