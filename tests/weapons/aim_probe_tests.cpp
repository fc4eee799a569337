/*
 * Points the camera at boxes and soldiers and checks the projectilePoolIndex the gun is left with:
 * 0 for an ordinary shot, WeaponPool::FinalShotBullet for the slow-motion bullet, or the old value
 * where the probe chooses nothing. The AimProbeTest cases start one kill short of the level's
 * total, build a target, aim at it and read the index. StillProbeRun is run by hand instead: its
 * trace plays a fixed list of scene changes under an unmoving view and writes down what the probe
 * reported each frame. The last test compares that trace drawn and headless.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TargetFixture.h"
#include "engine/core/Drawing.h"
#include "fps/LookControl.h"
#include "state/GameStateHandler.h"

using namespace rl;
using namespace rl::test;

namespace {

// The aim probe looks where the camera looks each frame; a test points the camera at a body
// part of a soldier standing straight ahead.
struct AimProbeTest : TargetFixture {
    static constexpr int Unchanged = 7; // a pool index no probe would choose

    // Damage 50 is the yardstick for the hit points in the cases: a body shot kills a soldier with
    // 40 and not one with 60. The look control is switched off so that it cannot turn the view
    // away from where the test points it.
    void SetUp() override {
        armGun([](WeaponBehavior& g) { g.damage = 50; });
        kit.look->setEnabled(false);
        // An index still at 7 shows that the probe wrote nothing, which a start value of 0 could
        // not tell from the choice of an ordinary shot.
        gun->projectilePoolIndex = Unchanged;
        GlobalConstant::totalAnimalsToKill = 2;
        GlobalConstant::animalsKilled = 1; // the next kill is the last
    }
};

TEST_F(AimProbeTest, AimingAtAnythingButATargetMakesEveryWeaponFireOrdinaryShots) {
    // Starts away from 0, so that the 0 expected below must have been written by the probe.
    gun->projectilePoolIndex = 1; // a bow's arrows, say
    aimAt(*addBox("Rock", {0, 1.5f, 12}, {2, 2, 2}));
    EXPECT_EQ(gun->projectilePoolIndex, 0);
}

TEST_F(AimProbeTest, TheSlowMotionBulletOnlyForAKillThatWouldFinishTheLevelFromAfar) {
    struct Case {
        const char* what;
        float distance;
        int headShotsRequired;
        BodyPart aimedAt;
        float hitPoints;
        int expected;
    };
    // The 150 hit points of the second row are lethal only through the head's multiplier, which
    // must be at least 3 for a damage of 50. Distances 15 and 9 lie on either side of the
    // slow-motion limit. The last row expects the index untouched, not 0, because a shot that
    // would not kill makes the probe choose nothing.
    const Case cases[] = {
        {"the final kill from afar", 15.0f, 0, BodyPart::BodyShoot, 40.0f,
         WeaponPool::FinalShotBullet},
        {"a head shot the level still needs", 15.0f, 1, BodyPart::HeadShot, 150.0f,
         WeaponPool::FinalShotBullet},
        {"too close for slow motion", 9.0f, 0, BodyPart::BodyShoot, 40.0f, 0},
        {"a lethal kill that leaves a head shot open", 15.0f, 1, BodyPart::BodyShoot, 40.0f, 0},
        {"a shot that would not kill", 15.0f, 0, BodyPart::BodyShoot, 60.0f, Unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first two rows expect the same index, so without this reset the second could pass on
        // the result of the first.
        gun->projectilePoolIndex = Unchanged;
        GlobalConstant::totalAnimalsToKillWithHeadShoot = c.headShotsRequired;
        DamageReceiver* soldier = soldierAt(c.distance, c.hitPoints);
        BodyPartReceiver* aimed = part(*soldier, c.aimedAt);
        ASSERT_NE(aimed, nullptr);
        aimAt(aimed->gameObject());
        EXPECT_EQ(gun->projectilePoolIndex, c.expected);
        // Checked in every row, whichever bullet was chosen: at 15 units the aim point must lie
        // beyond z = 14, so a point left near the player fails.
        EXPECT_GT(GameStateHandler::Instance()->targetPositionForBullet.z, c.distance - 1.0f)
            << "the aim point is on the soldier";
        // The destroyed soldier goes at the end of a frame, so one frame has to run before the
        // next row puts another soldier in the same line.
        world.destroy(&soldier->gameObject());
        step();
    }
}

TEST_F(AimProbeTest, WithoutTheLevelsPredictionOrTheMissionsCountNoShotIsTheFinalOne) {
    struct Case {
        const char* missing;
        void (*uninstall)(Services&);
    };
    const Case cases[] = {
        {"the kill prediction", [](Services& s) { s.uninstall<KillPrediction>(); }},
        {"the counted targets", [](Services& s) { s.uninstall<CountedTargets>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // Both services are put back each round, because the round before took one away. That
        // leaves exactly one missing at a time.
        world.services.install<CountedTargets, SoldiersToKill>();
        world.services.install<KillPrediction, LevelKillPrediction>();
        c.uninstall(world.services);
        gun->projectilePoolIndex = Unchanged;
        // The same soldier as in the row that does get the slow-motion bullet, 15 units off with
        // 40 hit points, so the missing service is the only difference.
        DamageReceiver* soldier = soldierAt(15.0f, 40.0f);
        aimAt(part(*soldier, BodyPart::BodyShoot)->gameObject());
        // Only the slow-motion bullet is ruled out; an index of 0 and an untouched one both pass.
        EXPECT_NE(gun->projectilePoolIndex, WeaponPool::FinalShotBullet);
        world.destroy(&soldier->gameObject());
        step();
    }
}

TEST_F(AimProbeTest, ASoldierTheMissionDoesNotCountNeverGetsTheSlowMotionBullet) {
    // The false keeps this soldier from being tagged as a target. Distance and hit points match
    // the final kill from afar, so the tag alone decides.
    DamageReceiver* soldier = soldierAt(15.0f, 40.0f, false);
    aimAt(part(*soldier, BodyPart::BodyShoot)->gameObject());
    EXPECT_EQ(gun->projectilePoolIndex, 0) << "not tagged as a target: an ordinary shot";
}

// Headless, a probe that sees the same ray meet the same still things is not cast again. With
// the view held still, what comes into the ray, moves in it, changes or leaves must reach the
// gun on the same frames, with the same points, as when drawn.
struct StillProbeRun : TargetFixture {
    // The test base class leaves TestBody pure virtual, so an empty one is needed to make this
    // fixture an ordinary local object. No SetUp runs for such an object, which is why trace()
    // arms the gun and sets the kill counts itself.
    void TestBody() override {}

    GameObject* crate = nullptr;
    DamageReceiver* soldier = nullptr;

    struct Change {
        const char* what;
        // A std::function and not a plain function pointer, since several changes capture the eye
        // height.
        std::function<void(StillProbeRun&)> make;
    };

    // Returns four lines for each of the eleven changes, 44 in all. The changes build on one
    // another, so their order matters: the crate is switched off before the soldier steps in
    // behind it, and the rock stays as the backdrop until the end. Call it once on a fresh object.
    std::vector<std::string> trace(bool headless) {
        setNothingDraws(world, headless);
        armGun([](WeaponBehavior& g) { g.damage = 50; });
        kit.look->setEnabled(false);
        GlobalConstant::totalAnimalsToKill = 2;
        GlobalConstant::animalsKilled = 1; // the next kill is the last
        const float eye = kit.camera->transform().position().y;
        const std::vector<Change> changes = {
            {"a rock ahead",
             [](StillProbeRun& r) {
                 r.addBox("Rock", {0, 1.5f, 40}, {6, 6, 2});
             }},
            {"a crate comes between",
             [eye](StillProbeRun& r) {
                 r.crate = r.addBox("Crate", {0, eye, 10}, {1, 1, 1});
             }},
            {"the crate slides aside",
             [eye](StillProbeRun& r) {
                 // One unit wide and centred on x = 2, the crate spans 1.5 to 2.5 and leaves the
                 // ray at x = 0 free to reach the rock.
                 r.crate->transform().setPosition({2, eye, 10});
             }},
            {"the crate comes back nearer",
             [eye](StillProbeRun& r) {
                 r.crate->transform().setPosition({0, eye, 8});
             }},
            {"the crate is put on the player's layer",
             [](StillProbeRun& r) { r.crate->layer = GameLayer::Player; }},
            {"back on its layer, shrunk below the ray",
             [eye](StillProbeRun& r) {
                 r.crate->layer = 0;
                 // A height of 0.2 centred 0.5 below the eye spans 0.6 to 0.4 below it, just under
                 // the ray.
                 r.crate->getComponent<BoxCollider>()->setSize({1, 0.2f, 1});
                 r.crate->transform().setPosition({0, eye - 0.5f, 8});
             }},
            {"grown into the ray again",
             [](StillProbeRun& r) {
                 // Only the size changes here: around the same centre a height of 2 reaches 0.5
                 // above the eye, so the ray meets the crate without its having moved.
                 r.crate->getComponent<BoxCollider>()->setSize({1, 2, 1});
             }},
            {"the crate is switched off",
             [](StillProbeRun& r) { r.crate->getComponent<BoxCollider>()->setEnabled(false); }},
            {"a soldier steps in", [](StillProbeRun& r) { r.soldier = r.soldierAt(20.0f, 40.0f); }},
            // An object dies at the end of the frame it is destroyed in, after that frame's
            // probe met it: the frame runs here, so the trace reads no hit on a dead collider.
            {"the soldier is gone",
             [](StillProbeRun& r) {
                 r.world.destroy(&r.soldier->gameObject());
                 r.step();
             }},
            {"the rock is gone",
             [](StillProbeRun& r) {
                 r.world.destroy(r.world.find("Rock"));
                 r.step();
             }},
        };
        std::vector<std::string> lines;
        for (const Change& change : changes) {
            change.make(*this);
            for (int frame = 0; frame < 4; ++frame) {
                step();
                const RaycastHit& hit = gun->hit3;
                const Vec3 target = GameStateHandler::Instance()->targetPositionForBullet;
                char line[256];
                // The %a format writes floats in hexadecimal without rounding, so equal text means
                // equal values and the smallest drift between the two runs shows. A dash stands
                // for no hit.
                std::snprintf(line, sizeof line, "%s: %s %a %a %a | pool %d | target %a %a %a",
                              change.what,
                              hit.collider ? hit.collider->gameObject().name.c_str() : "-",
                              hit.point.x, hit.point.y, hit.point.z, gun->projectilePoolIndex,
                              target.x, target.y, target.z);
                lines.emplace_back(line);
            }
        }
        return lines;
    }
};

TEST(StillAimProbeTest, WhatComesIntoTheRayReachesTheGunTheSameDrawnAndHeadless) {
    std::vector<std::string> drawn, headless;
    {
        // Each run has its own scope, so the first world and the global state its fixture sets are
        // torn down before the second is built.
        StillProbeRun run;
        drawn = run.trace(false);
    }
    {
        StillProbeRun run;
        headless = run.trace(true);
    }
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(drawn.size(), headless.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i], headless[i]) << "frame " << i;

    // Each change shows in the probe, so the comparison covers it.
    auto struckAfter = [&](const std::string& change) {
        // Searching from the back finds the last of a change's four frames. The name begins after
        // the change, a colon and a space, and ends at the next space: "a rock ahead" has 12
        // characters, so "Rock" is cut from position 14 up to 18.
        for (auto line = drawn.rbegin(); line != drawn.rend(); ++line)
            if (line->rfind(change + ":", 0) == 0)
                return line->substr(change.size() + 2,
                                    line->find(' ', change.size() + 2) - change.size() - 2);
        return std::string("?");
    };
    EXPECT_EQ(struckAfter("a rock ahead"), "Rock");
    EXPECT_EQ(struckAfter("a crate comes between"), "Crate");
    EXPECT_EQ(struckAfter("the crate slides aside"), "Rock");
    EXPECT_EQ(struckAfter("the crate comes back nearer"), "Crate");
    EXPECT_EQ(struckAfter("the crate is put on the player's layer"), "Rock");
    EXPECT_EQ(struckAfter("back on its layer, shrunk below the ray"), "Rock");
    EXPECT_EQ(struckAfter("grown into the ray again"), "Crate");
    EXPECT_EQ(struckAfter("the crate is switched off"), "Rock");
    // The collider met belongs to a part of the soldier whose name is not fixed here, so it is
    // enough that the rock is no longer what is struck.
    EXPECT_NE(struckAfter("a soldier steps in"), "Rock");
    EXPECT_EQ(struckAfter("the soldier is gone"), "Rock");
    EXPECT_EQ(struckAfter("the rock is gone"), "-");
}

} // namespace
