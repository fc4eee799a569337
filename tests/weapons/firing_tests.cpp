/*
 * Fires real shots in a small world and checks what they strike, spend, mark and sound like. The
 * FiringTest cases put boxes, water or breakables ahead of the player, pull the trigger and read
 * hit points, bullet marks, particles and clicks. ShotClockTest adds an audio device that the test
 * advances by hand, so the audio clock can run apart from the game clock. Its tests step both
 * clocks together to show which of them sets the rate of fire.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "FiringFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "fps/CameraRig.h"

using namespace rl;
using namespace rl::test;

namespace {

struct FiringTest : FiringFixture {};

TEST_F(FiringTest, AShotgunCastsEachPelletWithItsOwnSprayAndSpendsOneShell) {
    armGun([](WeaponBehavior& g) {
        g.projectileCount = 8;
        g.shotSpread = 0.06f;
        g.semiAuto = true;
    });
    addBox("Wall", {0, 1.6f, 6}, {20, 20, 0.2f});
    pullTrigger();
    EXPECT_EQ(shotsFired(), 1);
    const std::vector<Vec3> marks = markPositions();
    ASSERT_EQ(marks.size(), 8u) << "one mark per pellet";
    // Marks are compared in thousandths of a unit across the wall, so pellets that share a spray
    // direction fall together and make the set smaller than 8.
    std::set<std::pair<int, int>> apart;
    for (const Vec3& m : marks)
        apart.insert({static_cast<int>(m.x * 1000), static_cast<int>(m.y * 1000)});
    EXPECT_EQ(apart.size(), 8u) << "every pellet strikes its own point";
    const Vec3 eye = kit.camera->transform().position();
    // At 6 units that is 0.36 on each axis and at most about 0.51 on the diagonal; the limit of
    // 0.54 leaves a little room.
    for (const Vec3& m : marks) // the spray spreads each axis by at most 0.06 of the distance
        EXPECT_LT(glm::length(Vec2(m.x - eye.x, m.y - eye.y)), 0.06f * 6.0f * 1.5f);
}

TEST_F(FiringTest, AtMostThreeFleshEffectsAShotHoweverManyPelletsHit) {
    armGun([](WeaponBehavior& g) {
        g.projectileCount = 8;
        g.shotSpread = 0.02f;
    });
    addBox("Carcass", {0, 1.6f, 4}, {3, 3, 0.5f}, 0, "Flesh");
    pullTrigger();
    EXPECT_EQ(gun->hitCount, 8);
    // Four particles for each effect, so 12 in all; an effect for each of the 8 pellets would give
    // 32.
    EXPECT_EQ(particlesOn(ImpactSurface::Flesh), 3 * 4);
    EXPECT_TRUE(markPositions().empty()) << "flesh takes no bullet marks";
}

TEST_F(FiringTest, AHitOnWaterHitsWhatLiesBeyondWithDamageButNoEffects) {
    armGun([](WeaponBehavior& g) { g.damage = 30; });
    addBox("Lake", {0, 1.6f, 5}, {10, 10, 0.5f}, 18, "Water");
    BreakableReceiver* sunken = addBreakable("Sunken crate", {0, 1.6f, 8}, {2, 2, 1}, 100.0f);
    pullTrigger();
    // 100 less one hit of 30: the water does not weaken the shot, and the crate is not hit twice.
    EXPECT_FLOAT_EQ(sunken->hitPoints, 70.0f) << "the second hit does damage";
    EXPECT_GT(particlesOn(ImpactSurface::Water), 0) << "the splash";
    EXPECT_EQ(particlesOn(ImpactSurface::Dirt), 0) << "nothing shows at the second hit";
    EXPECT_EQ(markPositions().size(), 1u);
}

// Holding its breath under water, the player fires only a weapon made for it; any other gun
// clicks once per press and spends nothing.
TEST_F(FiringTest, UnderWaterOnlyAWeaponMadeForItFires) {
    armGun([](WeaponBehavior& g) { g.fireableUnderwater = false; });
    // The box reaches 5 units above the ground, over the player's head, and is a trigger so that
    // the player can stand inside it.
    addBox("Lake", {0, 0, 0}, {40, 10, 40}, 4, "Water")
        ->getComponent<BoxCollider>()
        ->setTrigger(true);
    step();
    ASSERT_TRUE(kit.walker->holdingBreath);
    // Each pull holds the trigger for ten frames, so two clicks from two pulls show that a click
    // comes once per press and not once per frame.
    pullTrigger(10);
    pullTrigger(10);
    EXPECT_EQ(shotsFired(), 0);
    EXPECT_EQ(clicks(), 2);

    // Only this flag changes while the player is still under water, so the shot that follows is
    // owed to it.
    gun->fireableUnderwater = true;
    runSeconds(0.5f);
    pullTrigger();
    EXPECT_EQ(shotsFired(), 1);
    EXPECT_EQ(clicks(), 2);
}

TEST_F(FiringTest, AQuickMeleeSpendsNothingAndIsSilentForTheSoldiersHearing) {
    armGun([](WeaponBehavior& g) {
        g.offhandMeleeAttack = true;
        g.offhandMeleeDamage = 40.0f;
        g.meleeSnd = namedClip("swish");
    });
    BreakableReceiver* crate = addBreakable("Crate", {0, 1.6f, 1.0f}, {1, 1, 0.4f}, 100.0f);
    const int ammoBefore = gun->ammo;
    press(InputSignal::Melee, 0.5f);
    // 100 less the off-hand 40.
    EXPECT_FLOAT_EQ(crate->hitPoints, 60.0f) << "the off-hand damage, not the gun's";
    EXPECT_EQ(shotsFired(), 0);
    EXPECT_EQ(gun->ammo, ammoBefore);
    EXPECT_TRUE(gun->silentShots);
    EXPECT_GT(gun->shootStartTime, 2.0f) << "it counts as a shot all the same";
    pullTrigger();
    EXPECT_FALSE(gun->silentShots) << "a gun shot is heard again";
}

TEST_F(FiringTest, AThirdPersonShotResolvesWhatIsCloseToTheChestElseWhatTheCameraSees) {
    struct Case {
        float obstacleAhead;
        bool obstacleHit;
    };
    // The post spans heights 0.9 to 1.2, below a level view from 1.6, so only a ray from the chest
    // can meet it. At 1 unit it is close enough to take the shot; at 2.5 the shot goes to the wall
    // the camera sees.
    for (const Case c : {Case{1.0f, true}, Case{2.5f, false}}) {
        SCOPED_TRACE(c.obstacleAhead);
        // The gun is armed in the first round only; the second goes on with the same one.
        if (!gun) armGun();
        kit.rig->thirdPersonActive = true;
        kit.camera->transform().setLocalPosition({0, 1.6f, -3.0f});
        BreakableReceiver* near =
            addBreakable("Post", {0, 1.05f, c.obstacleAhead}, {0.3f, 0.3f, 0.3f}, 100.0f);
        BreakableReceiver* far = addBreakable("Wall", {0, 1.6f, 12}, {20, 20, 0.5f}, 100.0f);
        runSeconds(1.5f); // the shot waits out the sprint recovery and the last shot
        pullTrigger();
        // The two checks are opposites, so exactly one of post and wall may be damaged in each
        // round.
        EXPECT_EQ(near->hitPoints < 100.0f, c.obstacleHit);
        EXPECT_EQ(far->hitPoints < 100.0f, !c.obstacleHit);
        world.destroy(&near->gameObject());
        world.destroy(&far->gameObject());
        step();
    }
}

// ---- the shot clock ----

struct ShotClockTest : FiringFixture {
    // Not owned here: the audio system in the world holds the device, and this pointer is good for
    // as long as that system lives.
    NullAudioDevice* device = nullptr;
    ShotClockTest() {
        auto manual = std::make_unique<NullAudioDevice>(NullAudioDevice::manual());
        // Taken before the move below, which leaves the unique_ptr empty.
        device = manual.get();
        world.addSystem(std::make_unique<AudioSystem>(world, std::move(manual)));
    }
    // Frames on which the audio clock runs `audioSpeed` times as fast as real time, whatever
    // the time scale.
    void runRealFrames(int frames, int audioSpeed = 1) {
        for (int i = 0; i < frames; ++i) {
            step();
            // One frame's worth of samples at speed 1 and three at speed 3. The device is moved on
            // by real frames, so a slowed game does not slow the audio clock.
            device->advance(static_cast<size_t>(audioSpeed * Mixer::DefaultSampleRate / 60));
        }
    }
    void holdFireFor(int frames) {
        PlayerInput::setSignal(InputSignal::Fire, true);
        runRealFrames(frames);
        PlayerInput::setSignal(InputSignal::Fire, false);
    }
    double audioNow() const { return world.system<AudioSystem>()->audioTime(); }
};

TEST_F(ShotClockTest, AutomaticShotsAlternateTheTwoFireSourcesOnTheAudioClock) {
    armGun([](WeaponBehavior& g) { g.fireRate = 0.1f; });
    // 130 frames are about 2.17 seconds, just past the 2 the comment names. At triple speed the
    // audio clock gains some 6.5 seconds meanwhile, so the clocks are over 4 seconds apart before
    // the first shot.
    runRealFrames(130, 3); // the audio clock is read again once the trigger has been up 2 s
    AudioSource& first = *gun->aSources[0];
    AudioSource& second = *gun->aSources[2];
    PlayerInput::setSignal(InputSignal::Fire, true);
    int lastSource = -1;
    double lastShot = 0.0;
    for (int frame = 0, shots = 0; frame < 40; ++frame) {
        // A source's play count rises when it plays, so the change over one frame tells which of
        // the two sources fired.
        const int before[2] = {first.playCount(), second.playCount()};
        runRealFrames(1, 3);
        const int added[2] = {first.playCount() - before[0], second.playCount() - before[1]};
        if (added[0] + added[1] == 0) continue;
        ASSERT_EQ(added[0] + added[1], 1) << "one shot a frame at most";
        const int source = added[0] ? 0 : 1;
        // The first shot has none before it to compare with.
        if (shots++ > 0) {
            EXPECT_NE(source, lastSource) << "shot " << shots;
            // The gap between the recorded shot times must be the fire rate itself, not rounded to
            // whole frames.
            EXPECT_NEAR(gun->lastFireTime - lastShot, 0.1, 1e-6) << "shot " << shots;
        }
        // Due on the audio clock (three times as fast as the game's here), accepted early.
        EXPECT_NEAR(gun->lastFireTime, audioNow(), 0.1) << "shot " << shots;
        lastSource = source;
        lastShot = gun->lastFireTime;
    }
    PlayerInput::setSignal(InputSignal::Fire, false);
    EXPECT_GE(shotsFired(), 5);
    EXPECT_GT(audioNow() - world.clock.time, 1.0) << "the two clocks really differ";
}

TEST_F(ShotClockTest, InSlowMotionTheRateOfFireIsKeptOnTheGameClockToo) {
    armGun([](WeaponBehavior& g) { g.fireRate = 0.1f; });
    runRealFrames(130);
    world.clock.timeScale = 0.25f;
    const double gameStart = world.clock.time;
    // At a quarter speed 60 frames are about 0.25 game seconds, which allows at most 2 + 1 = 3
    // shots.
    holdFireFor(60); // a real second: ten shots on the audio clock alone
    const double gameSeconds = world.clock.time - gameStart;
    EXPECT_GE(shotsFired(), 2);
    EXPECT_LE(shotsFired(), static_cast<int>(gameSeconds / 0.1) + 1);
}

TEST_F(ShotClockTest, InSlowMotionEveryWeaponSoundTakesTheTimeScalePitch) {
    armGun();
    pullTrigger();
    world.clock.timeScale = 0.3f;
    step();
    EXPECT_FLOAT_EQ(gun->otherfx->pitch, 0.3f);
    // The fire sounds keep the shot's own pitch as a factor, so a firePitch of 1 would sound at
    // 0.3, while otherfx takes the time scale alone.
    EXPECT_FLOAT_EQ(gun->firefx->pitch, gun->firePitch * 0.3f);
    EXPECT_FLOAT_EQ(gun->autoFireAsource2->pitch, gun->firefx->pitch);
    EXPECT_GE(gun->firePitch, 0.96f);
}

} // namespace
