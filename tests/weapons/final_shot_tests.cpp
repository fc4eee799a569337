// The shot that finishes the level: which shots fly as the slow-motion bullet, its timeline on
// game time, its camera, its strike and what it passes on its way.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "FinalShotFixture.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "weapons/ActionCamera.h"
#include "weapons/FinalShotFlags.h"

using namespace rl;
using namespace rl::test;

namespace {

// Serves both as the time scale expected at launch and as the divisor that turns game delays into
// real ones: 0.032 game seconds last 0.032 / 0.05 = 0.64 real seconds.
constexpr float LaunchSlowdown = 0.05f; // the level's TimeManager default

struct WhichShot {
    const char* what;
    float distance;
    int headShotsRequired;
    bool slowMotion;
    friend std::ostream& operator<<(std::ostream& out, const WhichShot& s) { return out << s.what; }
};

class FinalShotChoiceTest : public FinalShotFixture,
                            public ::testing::WithParamInterface<WhichShot> {};

TEST_P(FinalShotChoiceTest, OnlyALethalLastKillThatEndsTheLevelFromAfarFliesInSlowMotion) {
    const WhichShot& c = GetParam();
    // Damage 50 against 40 hit points is lethal in every row, so only the distance and the open
    // head shot decide how the shot flies.
    armGunOf(50);
    GlobalConstant::totalAnimalsToKillWithHeadShoot = c.headShotsRequired;
    DamageReceiver* soldier = soldierAt(c.distance, 40);
    shootAt(part(*soldier, BodyPart::BodyShoot)->gameObject());
    // Null when no slow-motion bullet is in flight, which is what the ordinary rows expect.
    ArrowObject* flying = bullet();
    if (c.slowMotion) {
        ASSERT_NE(flying, nullptr);
        EXPECT_TRUE(flying->flying());
        EXPECT_TRUE(GlobalConstant::isLastBullet);
        EXPECT_FLOAT_EQ(world.clock.timeScale, LaunchSlowdown);
        EXPECT_EQ(screenCamera(world), actionCamera) << "the action camera's view is the screen";
        EXPECT_FALSE(crosshair->activeSelf());
        EXPECT_FALSE(soldier->isDead()) << "not before the bullet gets there";
    } else {
        EXPECT_EQ(flying, nullptr);
        EXPECT_FALSE(GlobalConstant::isLastBullet);
        EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
        EXPECT_EQ(screenCamera(world), kit.camera->getComponent<Camera>());
        EXPECT_TRUE(soldier->isDead()) << "an ordinary shot kills at once";
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, FinalShotChoiceTest,
                         ::testing::Values(WhichShot{"from afar", 20.0f, 0, true},
                                           WhichShot{"at ten units or less", 9.5f, 0, false},
                                           WhichShot{"leaving a head shot the level needs", 20.0f,
                                                     1, false}),
                         [](const auto& info) {
                             // The head shot is asked about first, because that row is not in slow
                             // motion either and would otherwise also be named "Close"; names
                             // within a suite must be unique.
                             return std::string(info.param.headShotsRequired ? "HeadShotOpen"
                                                : info.param.slowMotion      ? "FromAfar"
                                                                             : "Close");
                         });

struct FinalShotTest : FinalShotFixture {
    // Filled by fireAt. ASSERT macros work only in functions that return void, so the helper hands
    // back the soldier and the bullet through these fields.
    DamageReceiver* target = nullptr;
    ArrowObject* flying = nullptr;
    double launchedAt = 0.0;

    // The final shot at a soldier's part `distance` ahead, and the frame it leaves.
    void fireAt(BodyPart aimed, float distance = 30.0f, float hitPoints = 40.0f) {
        armGunOf(50);
        target = soldierAt(distance, hitPoints);
        shootAt(part(*target, aimed)->gameObject());
        flying = bullet();
        ASSERT_NE(flying, nullptr);
        // Taken from the bullet itself, so that flight times count from its own start and not from
        // when the helper returns.
        launchedAt = flying->startTime;
    }
    float gameSecondsFlown() const { return static_cast<float>(world.clock.time - launchedAt); }
    // The bullet's back part hangs under a parent until it is dropped, so losing the parent is the
    // sign of the drop.
    bool backAttached() const { return flying->bulletBack->transform().parent() != nullptr; }
};

TEST_F(FinalShotTest, TheFlightsDelaysRunOnGameTimeAndItsSlowMotionOutlastsAPause) {
    fireAt(BodyPart::BodyShoot);
    EXPECT_FALSE(gun->enabled()) << "the weapon stops while the bullet flies";
    // The physics step shrinks with the time scale, which keeps the number of steps in a real
    // second the same during the slow motion.
    EXPECT_FLOAT_EQ(world.clock.fixedDeltaTime, Clock::NormalFixedDeltaTime * LaunchSlowdown);
    EXPECT_TRUE(backAttached());
    EXPECT_TRUE(flying->trail1->activeSelf());
    EXPECT_FALSE(flying->trail2->activeSelf());

    // Zoom is held from here on, so that the check below that the vitals are not zoomed has
    // something to refuse.
    PlayerInput::setSignal(InputSignal::Zoom, true);
    const auto dropped = secondsUntil([&] { return !backAttached(); });
    ASSERT_TRUE(dropped);
    EXPECT_NEAR(*dropped, ArrowObject::BackOffDelay / LaunchSlowdown, 0.05f)
        << "0.032 game seconds, stretched by the slow motion";
    EXPECT_FALSE(flying->trail1->activeSelf());
    EXPECT_TRUE(flying->trail2->activeSelf());
    EXPECT_FALSE(flying->isActionRelease);
    EXPECT_FALSE(kit.vitals->zoomed) << "the vitals skip their frame work while it flies";

    const auto released = secondsUntil([&] { return flying->isActionRelease; });
    ASSERT_TRUE(released);
    // The second wait is counted from the drop, not from the launch, so the two real times are
    // added before they are compared with the whole delay.
    EXPECT_NEAR(*dropped + *released, ArrowObject::ReleaseDelay / LaunchSlowdown, 0.05f);
    EXPECT_NEAR(gameSecondsFlown(), ArrowObject::ReleaseDelay, 0.002f);
    // The release flag shows first; one more frame lets the new time scale take effect.
    step();
    EXPECT_FLOAT_EQ(world.clock.timeScale, ArrowObject::ReleasedSlowdown);
    EXPECT_TRUE(world.services.local<FinalShotFlags>().isFastPoint);

    // Frames go on at a time scale of zero, and the next one must write the flight's own scale
    // again, or the bullet would hang in the air.
    world.clock.timeScale = 0.0f; // the pause button's doing
    step();
    EXPECT_FLOAT_EQ(world.clock.timeScale, ArrowObject::ReleasedSlowdown);
    EXPECT_TRUE(flying->flying());
}

TEST_F(FinalShotTest, TheCameraOnlyTurnsTowardTheBulletForItsFirstHalfSecond) {
    const Vec3 eye = kit.camera->transform().position();
    fireAt(BodyPart::BodyShoot);
    Transform& camera = follow->transform();
    // Stops two frames before the delay runs out, so that no check falls on the frame in which the
    // camera starts to move.
    while (follow->dealyToFollow > 2.0f * Frame) {
        step();
        EXPECT_LT(math::distance(camera.position(), eye), 1e-5f) << "still where the player saw";
        const Vec3 toBullet = math::normalizeSafe(flying->transform().position() - eye);
        // A dot product of 0.999 allows about 2.6 degrees between the view and the line to the
        // bullet.
        EXPECT_GT(glm::dot(camera.forward(), toBullet), 0.999f) << "looking at the bullet";
    }
    // Covers the last frames of the delay and leaves a few more in which the camera must have
    // moved.
    runSeconds(0.1f);
    EXPECT_GT(math::distance(camera.position(), eye), 1e-5f) << "then it follows";
}

TEST_F(FinalShotTest, TheStrikeLandsAHeadShotKillWinsTheLevelAndTimeComesBack) {
    GlobalConstant::totalAnimalsToKillWithHeadShoot = 1;
    // With damage 50, 150 hit points fall to one shot only if the part struck multiplies it by at
    // least 3.
    fireAt(BodyPart::HeadShot, 25.0f, 150.0f); // lethal to the head only
    ASSERT_TRUE(secondsUntil([&] { return target->isDead(); }));
    EXPECT_EQ(GlobalConstant::animalsKilled, 2);
    EXPECT_EQ(GlobalConstant::animalsKilledWithHeadShoot, 1);
    EXPECT_TRUE(GameStateHandler::Instance()->levelWinCalledFlag);
    // Exactly one success: the win must not be reported again.
    EXPECT_EQ(level->successes, 1);
    EXPECT_NEAR(world.clock.timeScale, ArrowObject::StrikeSlowdown, 0.01f)
        << "the level's slow motion starts to wear off within the frame";
    EXPECT_TRUE(GlobalConstant::actionCameStop);
    EXPECT_EQ(follow->target.get(), &target->transform()) << "the camera turns to the soldier";
    EXPECT_TRUE(target->gameObject().getComponent<Animator>()->enabled()) << "it falls";
    EXPECT_FALSE(target->gameObject().getComponent<NavAgent>()->enabled());
    EXPECT_NE(world.find("BloodSpray"), nullptr);
    EXPECT_FALSE(flying->flying());
    EXPECT_FALSE(GlobalConstant::timeReset);

    const double struckAt = world.clock.time;
    ASSERT_TRUE(secondsUntil([] { return GlobalConstant::timeReset; }));
    // Measured on the game clock, since the rest after the strike is itself spent in slow motion
    // and takes longer in real time.
    EXPECT_NEAR(world.clock.time - struckAt, ArrowObject::RestDelay, 0.01)
        << "normal time is asked for 0.2 game seconds after the strike";
    EXPECT_FALSE(flying->gameObject().activeSelf()) << "back in the pool";
    // Normal speed must be back within one real second of being asked for.
    EXPECT_TRUE(secondsUntil([&] { return world.clock.timeScale >= 1.0f; }, 1.0f));

    runSeconds(1.5f);
    // The camera's resting place is reckoned from the soldier: its own sideways offset, with the
    // struck height and distance in place of the ones used in flight.
    const Vec3 above =
        target->transform().position() +
        Vec3(follow->offset.x, SmoothFollow::StruckHeight, SmoothFollow::StruckDistance);
    // The camera gets 1.5 seconds to move there, and 0.3 units allow for the last of the way.
    EXPECT_LT(math::distance(follow->transform().position(), above), 0.3f);
}

TEST_F(FinalShotTest, ABulletThatTouchesAnythingButItsTargetFliesOnToTheAimPoint) {
    fireAt(BodyPart::BodyShoot, 30.0f);
    // Put in its way after the aim probe saw the target.
    GameObject* crate = addBox("Crate", {0, 1.2f, 12}, {1, 2.4f, 0.5f});
    // Stands at 20 units, between the crate at 12 and the target at 30, so the bullet passes both
    // before it arrives.
    DamageReceiver* bystander = soldierAt(20, 40);
    ASSERT_TRUE(secondsUntil([&] { return target->isDead(); }));
    EXPECT_FALSE(bystander->isDead());
    // Being alive is not enough: one point of damage in passing would fail here.
    EXPECT_FLOAT_EQ(bystander->hitPoints, 40.0f);
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_EQ(GlobalConstant::animalsKilled, 2);
    // Counts puffs by name among all particle systems in the world, since each is an object of its
    // own.
    int dust = 0;
    for (const ParticleSystem* puff : world.findObjectsOfType<ParticleSystem>())
        dust += puff->gameObject().name == "BulletDust";
    EXPECT_GE(dust, 2) << "a puff where it passed the crate and the bystander";
}

// The look-ahead projectile: its short ray, longer the harder it was drawn, hurts a living
// soldier it faces every frame, and nothing out of its reach.
TEST_F(FinalShotFixture, TheLookAheadProjectileHurtsTheLivingSoldierWithinItsReach) {
    struct Case {
        float gap, velFactor;
        bool hurts;
    };
    // The first two rows put the undrawn reach between 0.3 and 0.9 units. The third keeps the gap
    // of 0.9 and changes only the draw, so the longer reach must come from velFactor.
    for (const Case& c :
         {Case{0.3f, 0.0f, true}, Case{0.9f, 0.0f, false}, Case{0.9f, 0.5f, true}}) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << ", drawn " << c.velFactor);
        DamageReceiver* soldier = soldierAt(10, 100);
        const BodyPartReceiver* chest = part(*soldier, BodyPart::BodyShoot);
        const auto* box = chest->gameObject().getComponent<BoxCollider>();
        // The middle of the chest box's near face, moved back by the gap. The shot is not turned
        // and looks along +z, so the gap is the very distance its ray has to cover.
        const Vec3 front = chest->transform().transformPoint(box->center()) +
                           Vec3(0, 0, -box->size().z * 0.5f - c.gap);
        GameObject* shot = world.createObject("LookAheadShot");
        shot->transform().setPosition(front);
        auto* projectile = shot->addComponent<ActionCamera>();
        projectile->damage = 10;
        projectile->velFactor = c.velFactor;
        step(2);
        // Two frames at 10 damage each take 100 down to 80; a projectile that hurt only once would
        // leave 90.
        EXPECT_FLOAT_EQ(soldier->hitPoints, c.hurts ? 80.0f : 100.0f);
        world.destroy(shot);
        world.destroy(&soldier->gameObject());
        // Runs the frame in which both destroyed objects go, so the next row's ray meets only its
        // own soldier.
        step();
    }
}

} // namespace
