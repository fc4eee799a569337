#include <gtest/gtest.h>

#include "TargetFixture.h"
#include "fps/LookControl.h"
#include "state/GameStateHandler.h"

using namespace rl;
using namespace rl::test;

namespace {

// The aim probe looks where the camera looks each frame; a test points the camera at a body
// part of a soldier standing straight ahead.
struct AimProbeTest : TargetFixture {
    static constexpr int Unchanged = 7; // a pool index no probe would choose

    void SetUp() override {
        armGun([](WeaponBehavior& g) { g.damage = 50; });
        kit.look->setEnabled(false);
        gun->projectilePoolIndex = Unchanged;
        GlobalConstant::totalAnimalsToKill = 2;
        GlobalConstant::animalsKilled = 1; // the next kill is the last
    }
};

TEST_F(AimProbeTest, AimingAtAnythingButATargetMakesEveryWeaponFireOrdinaryShots) {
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
        gun->projectilePoolIndex = Unchanged;
        GlobalConstant::totalAnimalsToKillWithHeadShoot = c.headShotsRequired;
        DamageReceiver* soldier = soldierAt(c.distance, c.hitPoints);
        BodyPartReceiver* aimed = part(*soldier, c.aimedAt);
        ASSERT_NE(aimed, nullptr);
        aimAt(aimed->gameObject());
        EXPECT_EQ(gun->projectilePoolIndex, c.expected);
        EXPECT_GT(GameStateHandler::Instance()->targetPositionForBullet.z, c.distance - 1.0f)
            << "the aim point is on the soldier";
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
        world.services.install<CountedTargets, SoldiersToKill>();
        world.services.install<KillPrediction, LevelKillPrediction>();
        c.uninstall(world.services);
        gun->projectilePoolIndex = Unchanged;
        DamageReceiver* soldier = soldierAt(15.0f, 40.0f);
        aimAt(part(*soldier, BodyPart::BodyShoot)->gameObject());
        EXPECT_NE(gun->projectilePoolIndex, WeaponPool::FinalShotBullet);
        world.destroy(&soldier->gameObject());
        step();
    }
}

TEST_F(AimProbeTest, ASoldierTheMissionDoesNotCountNeverGetsTheSlowMotionBullet) {
    DamageReceiver* soldier = soldierAt(15.0f, 40.0f, false);
    aimAt(part(*soldier, BodyPart::BodyShoot)->gameObject());
    EXPECT_EQ(gun->projectilePoolIndex, 0) << "not tagged as a target: an ordinary shot";
}

} // namespace
