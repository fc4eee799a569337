// The behaviour sequences: the answers to the player's gunfire, patrols, following, the use
// command, turns, and how animals differ.
#include "tests/npc/NpcScene.h"

namespace rl::test {
namespace {

// Drives soldiers and animals through simulated time and checks how they answer gunfire, routes,
// use commands and turn orders. A test sets up its characters with the scene helpers, lets them
// settle with run, gives one stimulus such as playerFires, CommandNPC or GoToPosition, then runs
// on and reads their public fields. Order matters: a stimulus given before the settling run could
// meet a character that has not begun to act. The clips made here are silent, seconds × 44100 zero
// samples (22050 by default), and are compared by pointer, not by sound.
std::shared_ptr<AudioClip> clip(const char* name, float seconds = 0.5f) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(static_cast<size_t>(seconds * 44100), 0.0f);
    return c;
}

struct BehaviourTest : NpcScene {
    // A soldier that has fought the player: the player's shots are registered, it stands close.
    AI* armedSoldier(AIType type, const Vec3& at) {
        // The lambda takes type by value, so it stays valid even if the setup is called after this
        // method has returned.
        return addSoldier({at, 180, [type](AI& s) {
                               s.aiType = type;
                               s.factionNum = 2;
                               s.shotDuration = 0.0f;
                           }});
    }
    // Height is left out, so a limit such as 2.5 means ground distance, whatever the heights of
    // the two points.
    static float distanceTo(const Component& c, const Vec3& p) {
        return horizontalDistance(c.transform().position(), p);
    }
};

TEST_F(BehaviourTest, TheFirstShotMakesSeeAndAttackSoldiersHuntAndASecondShotRestartsIt) {
    AI* soldier = armedSoldier(AIType::SeeAndAttack, {0, 0, 25});
    // The check after this run shows that time alone starts no hunt, so the hunt seen below comes
    // from the shot.
    run(1.5f);
    ASSERT_FALSE(soldier->huntPlayer);

    playerFires();
    EXPECT_TRUE(soldier->huntPlayer);
    EXPECT_EQ(soldier->factionNum, 2);
    EXPECT_TRUE(soldier->targetIsPlayer());
    EXPECT_FLOAT_EQ(soldier->attackRange, 2048.0f);
    // The first shot raises attackRange, but attackRangeAmt takes the new value only at the
    // second. Checking both after each shot pins that delay.
    EXPECT_FLOAT_EQ(soldier->attackRangeAmt, 30.0f) << "the old range until the next shot";
    EXPECT_TRUE(soldier->isSequenceRunning("Behaviour"));

    // Hunting stamps spawnTime when it starts. Without this second between the shots both stamps
    // could be equal, and the restart could not be told from the first start.
    run(1.0f);
    const float firstStart = soldier->spawnTime;
    playerFires();
    EXPECT_GT(soldier->spawnTime, firstStart) << "hunting started over";
    EXPECT_FLOAT_EQ(soldier->attackRangeAmt, 2048.0f);
    EXPECT_TRUE(soldier->targetIsPlayer());

    // Read after both shots, so only damage done in the next ten seconds counts. The soldier began
    // 25 units away, so ending under 15 means that it covered at least 10.
    const float before = vitals->hitPoints;
    run(10.0f);
    EXPECT_LT(distanceTo(*soldier, {0, 0, 0}), 15.0f) << "it ran at the player";
    EXPECT_GT(soldier->NPCAttackComponent->shotsFired, 0);
    EXPECT_LT(vitals->hitPoints, before) << "and shot the player";
}

// A hunter that does not stop to shoot walks up to the player but not into the player.
TEST_F(BehaviourTest, AHunterStopsShortOfThePlayer) {
    AI* soldier = armedSoldier(AIType::SeeAndAttack, {0, 0, 8});
    soldier->shootRange = 0.1f; // never close enough to stop and fire
    run(1.5f);
    playerFires();
    ASSERT_TRUE(soldier->huntPlayer);
    float closest = distanceTo(*soldier, {0, 0, 0});
    // 480 single frames make eight seconds. The smallest distance is kept frame by frame, because
    // one long run would show only the final place and miss a moment when the soldier stepped too
    // close and drew back.
    for (int i = 0; i < 8 * 60; ++i) {
        run(1.0f / 60.0f);
        closest = std::min(closest, distanceTo(*soldier, {0, 0, 0}));
    }
    // The two limits form a band around PlayerKeepAway. The upper one fails if the soldier never
    // arrives, the lower one if it walks into the player.
    EXPECT_LT(closest, NpcBehaviour::PlayerKeepAway + 1.0f) << "it came close";
    EXPECT_GT(closest, NpcBehaviour::PlayerKeepAway - 0.3f) << "and stopped short";
}

TEST_F(BehaviourTest, AnAttackingShooterRunsToItsFlightPointAndFiresNoMore) {
    GameObject* flight = marker("FlightPoint", {25, 0, 25});
    AI* soldier = armedSoldier(AIType::ShooterAi, {0, 0, 10});
    soldier->targetPositionWhereToRun = flight;
    run(0.1f);
    // Setting the flag directly registers a shot without calling playerFires, so the soldier can
    // attack first and the call below is the stimulus that makes it flee.
    GlobalConstant::isFirstShootFire = true; // an earlier shot has been registered
    run(6.0f);
    ASSERT_GT(soldier->NPCAttackComponent->shotsFired, 0) << "it attacked the player";

    playerFires();
    EXPECT_TRUE(soldier->runAwayFromPlayerFlag);
    EXPECT_FALSE(soldier->huntPlayer);
    EXPECT_TRUE(soldier->attackFinished) << "the shot sequence ended cleanly";
    // Counted after the player's shot, so shots from the attack phase are allowed and a single one
    // during the eight seconds of flight fails the test.
    const int shots = soldier->NPCAttackComponent->shotsFired;
    run(8.0f);
    EXPECT_EQ(soldier->NPCAttackComponent->shotsFired, shots);
    EXPECT_FALSE(soldier->isSequenceRunning("Behaviour")) << "a fleeing soldier looks for nothing";
    EXPECT_LT(distanceTo(*soldier, flight->transform().position()), 2.5f);
}

TEST_F(BehaviourTest, OnlyASeeAndRunSoldierKeepsReAimingAtItsFlightPoint) {
    // Both types go through the same steps, so a different destination at the end can come only
    // from aiType.
    for (AIType type : {AIType::SeeAndRun, AIType::ShooterAi}) {
        SCOPED_TRACE(static_cast<int>(type));
        GameObject* flight = marker("FlightPoint", {20, 0, 20});
        AI* soldier = armedSoldier(type, {0, 0, 10});
        soldier->targetPositionWhereToRun = flight;
        run(1.0f);
        playerFires(false);
        run(0.5f);
        // The point jumps 40 units along x while the soldier is already fleeing. A soldier that
        // aims again has a destination within 0.5 of the new place; one that keeps its first aim
        // is still about 40 away, well over the limit of 10.
        flight->transform().setPosition({-20, 0, 20});
        run(1.1f);
        // The destination may be empty, so this has to stop the test before the next line
        // dereferences it.
        ASSERT_TRUE(soldier->agent->destination());
        const float toMovedPoint = horizontalDistance(*soldier->agent->destination(), {-20, 0, 20});
        if (type == AIType::SeeAndRun) {
            EXPECT_LT(toMovedPoint, 0.5f);
        } else {
            EXPECT_GT(toMovedPoint, 10.0f);
        }
        // Soldier and flight point both go before the next type is tried, so its pass works with
        // its own pair only.
        world.destroy(&soldier->gameObject());
        world.destroy(flight);
        run(Frame);
    }
}

TEST_F(BehaviourTest, ATwoPointRouteIsWalkedBackAndForthAndPatrolOnceStopsAtItsEnd) {
    for (bool once : {false, true}) {
        SCOPED_TRACE(once ? "patrol once" : "back and forth");
        WaypointSet* route = addRoute({{-10, 0, 20}, {10, 0, 20}});
        // route and once are captured by reference, so this setup must be called within the same
        // pass of the loop.
        AI* soldier = addSoldier({{-10, 0, 26}, 90, [&](AI& s) {
                                      s.waypointGroup = route;
                                      s.patrolOnce = once;
                                      s.walkSpeed = 4.0f;
                                  }});
        std::vector<int> visits;
        // 300 steps of 0.1 s give 30 seconds. At 4 units a second a leg of 20 units takes about 5,
        // which leaves time for the four entries needed below even with some waiting.
        for (int i = 0; i < 30 * 10; ++i) {
            run(0.1f);
            const auto index = route->indexOf(soldier->curWayPoint.gameObject());
            // Only changes of the current point are recorded, so samples 0, 0, 1, 1, 0 become 0,
            // 1, 0. A sample without a current point on this route adds nothing.
            if (index && (visits.empty() || visits.back() != *index)) visits.push_back(*index);
        }
        if (!once) {
            ASSERT_GE(visits.size(), 4u);
            for (size_t i = 1; i < visits.size(); ++i)
                EXPECT_NE(visits[i], visits[i - 1]);
            EXPECT_EQ(visits[0], 0);
            EXPECT_EQ(visits[1], 1);
            EXPECT_EQ(visits[2], 0);
        } else {
            EXPECT_EQ(visits, (std::vector<int>{0, 1}));
            EXPECT_LT(distanceTo(*soldier, {10, 0, 20}), 3.0f) << "it guards the last point";
            // Finishing the route moves startPosition to the last point, so the place the soldier
            // holds is no longer the one where it was created.
            EXPECT_EQ(soldier->startPosition, route->position(1));
        }
        world.destroy(&soldier->gameObject());
        world.destroy(&route->gameObject());
        run(Frame);
    }
}

// A step sounds in the first frame the step interval is positive, then once per interval while
// it stays so; none while it is not (the soldier stands). Here the test sets the interval
// before frames 10 (walk), 40 (stand) and 50 (walk again); at 60 frames a second a quarter
// second is 15 frames, so the steps fall on frames 10, 25, 50 and 65.
TEST_F(BehaviourTest, FootstepsSoundWhileTheStepIntervalIsPositive) {
    AI* soldier = addSoldier({{0, 0, 20}, 180, [](AI& s) { s.footSteps = {clip("step")}; }});
    run(Frame);
    soldier->stopSequence("Behaviour"); // only the test sets the interval from here on
    soldier->stepInterval = -1.0f;
    ASSERT_TRUE(soldier->footstepsFx);
    std::vector<int> stepFrames;
    for (int frame = 0; frame < 70; ++frame) {
        if (frame == 10 || frame == 50) soldier->stepInterval = 0.25f;
        // The fourth step would fall due exactly on frame 40 (10, 25, 40). The interval turns
        // negative before that frame is stepped, so the step must not sound.
        if (frame == 40) soldier->stepInterval = -1.0f;
        // Comparing the play count around a single frame ties each step to the frame that started
        // it.
        const int before = soldier->footstepsFx->playCount();
        world.step(Frame);
        if (soldier->footstepsFx->playCount() > before) stepFrames.push_back(frame);
    }
    EXPECT_EQ(stepFrames, (std::vector<int>{10, 25, 50, 65}));
}

TEST_F(BehaviourTest, AFollowerRunsWhenFarKeepsRunningTwoSecondsThenWalksAndStopsClose) {
    // Slow legs, so the distances stay as the test sets them.
    AI* partner = addSoldier({{0, 0, 0}, 0, [](AI& s) {
                                  s.factionNum = 1;
                                  s.followPlayer = true;
                                  s.runSpeed = 0.02f;
                                  s.walkSpeed = 0.01f;
                              }});
    run(1.0f);
    // The player is placed relative to where the partner is now, so earlier movement does not add
    // up. The 0.35 s then gives the partner time to react to the new distance.
    auto placePlayer = [&](float distance) {
        movePlayer(partner->transform().position() + Vec3(0, 0, distance));
        run(0.35f);
    };
    placePlayer(8.0f);
    EXPECT_FLOAT_EQ(partner->speedAmt, partner->runSpeed);
    placePlayer(4.0f);
    EXPECT_FLOAT_EQ(partner->speedAmt, partner->runSpeed) << "it ran less than 2 s ago";
    // With the call above this makes eight waits of 0.35 s, 2.8 s since the player was last far
    // away. That is past the two seconds of running, so the same distance of 4 now gives walking.
    for (int i = 0; i < 7; ++i)
        placePlayer(4.0f);
    EXPECT_FLOAT_EQ(partner->speedAmt, partner->walkSpeed);
    placePlayer(1.0f);
    EXPECT_FLOAT_EQ(partner->speedAmt, 0.0f);
}

TEST_F(BehaviourTest, UsePressedTwiceQuicklyTogglesOnceAndThirtyFourQuickPressesTellTheJoke) {
    AI* partner = addSoldier({{0, 0, 4}, 180, [](AI& s) {
                                  s.factionNum = 1;
                                  s.followOnUse = true;
                                  // Both variants share one clip, so whichever of them is played,
                                  // it differs from the joke.
                                  s.followFx1 = s.followFx2 = clip("follow");
                                  s.stayFx1 = s.stayFx2 = clip("stay");
                                  s.jokeFx = clip("joke", 3.0f);
                              }});
    run(1.0f);
    partner->CommandNPC();
    run(0.2f);
    partner->CommandNPC();
    EXPECT_TRUE(partner->followPlayer) << "the second press came too soon";
    // The third press comes 0.8 s after the accepted one and counts. The ignored press at 0.2 s
    // has changed nothing, so this toggles from following back to staying.
    run(0.6f);
    partner->CommandNPC();
    EXPECT_FALSE(partner->followPlayer);

    run(1.0f); // a pause ends the series
    auto lastVoice = [&] { return partner->vocalFx->lastPlayedClip(); };
    for (int press = 1; press <= 34; ++press) {
        partner->CommandNPC();
        // Checked before the next press, so the joke must come from press 34 exactly and not from
        // one earlier.
        if (press == 33) {
            EXPECT_NE(lastVoice(), partner->jokeFx) << "33 presses are not enough";
        }
        run(0.1f);
    }
    EXPECT_EQ(lastVoice(), partner->jokeFx);
    // Telling the joke sets the count back to zero, so another joke needs a whole new series.
    EXPECT_EQ(partner->jokeCount, 0);
}

TEST_F(BehaviourTest, OnlyTheFactionOnePartnerWithFollowOnUseAnswersTheUseCommand) {
    AI* enemy = addSoldier({{0, 0, 4}, 180, [](AI& s) {
                                s.factionNum = 2;
                                s.followOnUse = true;
                            }});
    // One second puts the press well past the start of the mission, so the refusal is due to the
    // faction and not to an early press.
    run(1.0f);
    enemy->CommandNPC();
    EXPECT_FALSE(enemy->followPlayer);
}

TEST_F(BehaviourTest, ATurnTowardsAPointOnAWorldAxisEndsAtOnce) {
    AI* soldier = addSoldier({{0, 0, 10}, 30, [](AI& s) { s.spawned = true; }});
    run(0.1f);
    const Quat before = soldier->transform().rotation();
    // From (0, 0, 10) the direction is (10, 0, 0). Its z part is zero, so the turn ends within one
    // frame and the soldier keeps its yaw of 30 degrees.
    soldier->startSequence("RotateTowards", soldier->RotateTowards({10, 0, 10}, 20, 2, false));
    run(Frame);
    EXPECT_FALSE(soldier->turning);
    EXPECT_LT(math::angle(soldier->transform().rotation(), before), 0.01f);

    // Now the direction is (10, 0, 10), off both axes, so the turn really runs: from 30 degrees to
    // the 45 checked at the end.
    soldier->startSequence("RotateTowards", soldier->RotateTowards({10, 0, 20}, 20, 2, false));
    run(0.1f);
    EXPECT_TRUE(soldier->turning);
    run(2.0f);
    EXPECT_FALSE(soldier->turning);
    EXPECT_NEAR(soldier->transform().eulerAngles().y, 45.0f, 1.0f);
}

TEST_F(BehaviourTest, GoToPositionLeavesTheCancelForTheNextTurnAndTheUseCommandClearsIt) {
    // At x = 3 both the player at the origin and the turn point (10, 0, 20) lie off the world
    // axes. A turn that ends at once is then due to the cancel and not to the axis rule.
    AI* soldier = addSoldier({{3, 0, 10}, 0, [](AI& s) {
                                  s.spawned = true;
                                  s.factionNum = 1;
                                  s.followOnUse = true;
                              }});
    run(1.0f); // use commands count from half a second into the mission
    soldier->GoToPosition({5, 0, 5}, true);
    EXPECT_TRUE(soldier->cancelRotate);
    EXPECT_TRUE(soldier->orderedMove);
    EXPECT_EQ(soldier->startPosition, Vec3(5, 0, 5));
    // No turn was running when the order was given, so the cancel stayed set. This turn uses it
    // up, ending in its first frame and clearing it.
    soldier->startSequence("RotateTowards", soldier->RotateTowards({10, 0, 20}, 20, 2, false));
    run(Frame);
    EXPECT_FALSE(soldier->turning);
    EXPECT_FALSE(soldier->cancelRotate) << "the turn ended at once and cleared it";

    // The turn above has used up the cancel, so it is set once more; otherwise the use command
    // would have nothing to clear.
    soldier->GoToPosition({5, 0, 5}, true);
    soldier->CommandNPC();
    EXPECT_FALSE(soldier->orderedMove);
    run(0.1f);
    EXPECT_TRUE(soldier->turning) << "the command cleared the cancel before turning";
}

// ---- animals ----

TEST_F(BehaviourTest, AnimalsIgnoreGunfireAndAttackWhatTheySee) {
    WaypointSet* route = addRoute({{-15, 0, 30}, {15, 0, 30}});
    AIAnimal* patrolling = addAnimal({{-15, 0, 30}, 90, [&](AIAnimal& a) {
                                          a.waypointGroup = route;
                                          a.walkSpeed = 3.0f;
                                          a.factionNum = 0; // fights nobody
                                      }});
    AIAnimal* hunter = addAnimal({{0, 0, 12}, 180, [](AIAnimal& a) {
                                      a.factionNum = 2;
                                      a.shootRange = 2.4f;
                                      a.shootAngle = 25.0f;
                                  }});
    hunter->gameObject().getComponent<NpcWeapon>()->biteRange = 2.2f;
    run(1.0f);
    // The same shot makes a SeeAndAttack soldier hunt. Here huntPlayer must stay false for both
    // animals, and the hunter's later bites come from its own sight.
    playerFires();
    EXPECT_FALSE(patrolling->huntPlayer);
    EXPECT_FALSE(hunter->huntPlayer);
    const float before = vitals->hitPoints;
    std::set<int> visited;
    // 15 seconds at 3 units a second are 45 units, enough for the 30 units between the two points.
    for (int i = 0; i < 150; ++i) {
        run(0.1f);
        if (auto index = route->indexOf(patrolling->curWayPoint.gameObject()))
            visited.insert(*index);
    }
    EXPECT_EQ(visited.size(), 2u) << "it kept walking its route";
    EXPECT_GT(hunter->NPCAttackComponent->shotsFired, 0);
    EXPECT_LT(vitals->hitPoints, before) << "the bite hurt the player";
}

TEST_F(BehaviourTest, AnAnimalJoinsTheRegistryOnlyThroughASoldierOnItsObject) {
    AIAnimal* wolf = addAnimal({{0, 0, 10}, 180});
    AI* soldier = addSoldier({{4, 0, 10}, 180});
    run(0.1f);
    // The wolf has no soldier component on its object and stays out. The soldier stands on another
    // object, so it is the single entry.
    EXPECT_FALSE(registry->isRegistered(*wolf));
    EXPECT_TRUE(registry->isRegistered(*soldier));
    EXPECT_EQ(registry->Npcs.size(), 1u);
}

} // namespace
} // namespace rl::test
