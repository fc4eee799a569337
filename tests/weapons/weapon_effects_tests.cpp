/*
 * Fires a gun and checks what comes out of it besides the bullet: barrel smoke, flash, muzzle
 * light and smoke, and shell cases. Each test hands armGun() a callback that attaches the effect
 * objects to the weapon, then works the fire signal and steps the world frame by frame. Counting
 * particles and reading the state in an exact frame tells whether an effect came at the right
 * moment and just once. The shell tests add the camera view, since first and third person throw
 * cases differently.
 */
#include <gtest/gtest.h>

#include "FiringFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "fps/CameraRig.h"
#include "fps/ShellEjector.h"

using namespace rl;
using namespace rl::test;

namespace {

struct EffectsTest : FiringFixture {
    // The object is made inactive so that playOnEnable is already off when it wakes; otherwise it
    // could emit before a shot. With a life of 100 s and room for 1000 particles the count becomes
    // a running total, and dividing it by perEmit gives the number of emissions.
    ParticleSystem* addEmitter(const char* name, float perEmit) {
        GameObject* object = world.createObject(name, nullptr, false);
        auto* particles = object->addComponent<ParticleSystem>();
        particles->playOnEnable = false;
        particles->startLifetime = 100.0f; // nothing fades while the test counts
        particles->maxParticles = 1000;
        particles->emissionRate = perEmit;
        object->setActive(true);
        return particles;
    }
    // A flash child on the gun's model, as the weapon builder makes one.
    void addFlash(WeaponBehavior& g) {
        // Needs the weapon's mesh, so it is called from inside the armGun() callback, where the
        // weapon exists but is still being set up.
        GameObject* flash = world.createObject("Flash", &g.weaponMesh->transform());
        flash->addComponent<MeshRenderer>();
        g.muzzleFlash = flash;
    }
};

TEST_F(EffectsTest, BarrelSmokeRisesFromTheNthShotOfAStringHalfASecondLaterOnceAtATime) {
    ParticleSystem* smoke = addEmitter("BarrelSmoke", 2.0f);
    armGun([&](WeaponBehavior& g) {
        addFlash(g);
        g.fireRate = 0.1f;
        g.barrelSmokeParticles = smoke;
        g.barrelSmokeShots = 3;
    });
    pullTrigger(8); // two shots, 0.083 s apart
    ASSERT_EQ(shotsFired(), 2);
    // Long enough for the smoke to have shown if two shots had started it, and also long enough to
    // end the string, so the next shot counts as the first of a new one.
    runSeconds(1.0f);
    EXPECT_EQ(smoke->particleCount(), 0) << "a string of two is too short";

    // A new string of four: the third starts the smoke, the fourth finds it running.
    PlayerInput::setSignal(InputSignal::Fire, true);
    float third = -1.0f;
    // With five frames between shots, 18 frames hold shots at about frames 0, 5, 10 and 15. Added
    // to the two from before, the third of this string is number 5 overall, and its time is noted
    // once.
    for (int frame = 0; frame < 18; ++frame) {
        step();
        if (shotsFired() == 5 && third < 0.0f) third = gun->shootStartTime;
    }
    PlayerInput::setSignal(InputSignal::Fire, false);
    ASSERT_EQ(shotsFired(), 6);
    ASSERT_GT(third, 0.0f);
    EXPECT_TRUE(gun->barrelSmokeActive);
    // Stops just short of the 0.45 s delay, measured from the third shot and not from the end of
    // the string.
    while (world.clock.time < third + 0.43f)
        step();
    EXPECT_EQ(smoke->particleCount(), 0) << "not before 0.45 s";
    runSeconds(0.6f);
    EXPECT_FALSE(gun->barrelSmokeActive);
    // About 0.35 s of frames at two particles each, from one sequence only.
    EXPECT_GE(smoke->particleCount(), 2 * 19);
    // 0.35 s is about 21 frames, or 42 particles, and the limits of 38 and 46 allow two frames
    // either way. A second sequence started by the fourth shot would nearly double the count.
    EXPECT_LE(smoke->particleCount(), 2 * 23);
}

TEST_F(EffectsTest, UnderWaterTheFlashTakesTheWaterColourAndNoLightOrSmokeComeOut) {
    // A trigger, so that the player can be inside the water instead of colliding with it.
    addBox("Lake", {0, 0, 0}, {40, 10, 40}, 4, "Water")
        ->getComponent<BoxCollider>()
        ->setTrigger(true);
    ParticleSystem* smoke = addEmitter("MuzzleSmoke", 3.0f);
    auto* light = world.createObject("MuzzleLight")->addComponent<Light>();
    armGun([&](WeaponBehavior& g) {
        addFlash(g);
        g.muzzleSmokeParticles = smoke;
        g.muzzleLightObj = &light->gameObject();
    });
    weapons->waterMuzzleFlashColor = {0.2f, 0.5f, 0.7f, 1.0f};
    ASSERT_TRUE(kit.walker->holdingBreath);
    pullTrigger();
    const Colour flash = gun->muzzleFlashColor;
    // Green tells the two colours apart: the water has 0.5 there and a white flash would have 1.
    EXPECT_FLOAT_EQ(flash.g, 0.5f);
    EXPECT_FALSE(light->enabled());
    EXPECT_EQ(smoke->particleCount(), 0);
}

TEST_F(EffectsTest, OnDryLandTheFlashIsWhiteWithLightAndSmokeAndFadesOut) {
    ParticleSystem* smoke = addEmitter("MuzzleSmoke", 3.0f);
    auto* light = world.createObject("MuzzleLight")->addComponent<Light>();
    // Turned off by hand, so that finding it on after the shot is the weapon's doing.
    light->setEnabled(false);
    armGun([&](WeaponBehavior& g) {
        addFlash(g);
        g.muzzleSmokeParticles = smoke;
        g.muzzleLightObj = &light->gameObject();
    });
    PlayerInput::setSignal(InputSignal::Fire, true);
    // A single frame, so that the flash, light and smoke are read in the frame of the shot, before
    // fading sets in.
    step();
    PlayerInput::setSignal(InputSignal::Fire, false);
    MeshRenderer* flash = gun->FPmuzzleRenderer.get();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->enabled());
    EXPECT_EQ(flash->material.tintColour.r, 1.0f);
    EXPECT_TRUE(light->enabled());
    // One emission of three particles for the one shot.
    EXPECT_EQ(smoke->particleCount(), 3);
    runSeconds(0.5f);
    EXPECT_FALSE(flash->enabled()) << "faded out";
    EXPECT_FALSE(light->enabled());
}

// ---- shells ----

struct ShellCase {
    bool thirdPerson;
    float scaleX;
    float scaleShare; // of shellScale
    float pushShare;  // of shellForce
};
struct ShellTest : EffectsTest, ::testing::WithParamInterface<ShellCase> {};

TEST_P(ShellTest, ThirdPersonShellsAreScaledAndPushedByTheirSize) {
    const ShellCase c = GetParam();
    armGun([&](WeaponBehavior& g) {
        addFlash(g);
        g.spawnShell = true;
        g.shellRBPoolIndex = WeaponPool::RifleCase;
        g.shellScale = Vec3(c.scaleX, 1.0f, 1.0f);
        g.shellEjectPosition = world.createObject("Eject", &g.weaponMesh->transform());
        g.shellEjectPositionTP = world.createObject("EjectTp", &g.transform());
    });
    // Cases fly free at once: no holder to ride along under.
    gun->shellEjectPosition->setParent(nullptr);
    kit.rig->thirdPersonActive = c.thirdPerson;
    runSeconds(0.5f);
    PlayerInput::setSignal(InputSignal::Fire, true);
    step(); // the case is thrown after this frame's physics: its velocity is as thrown
    PlayerInput::setSignal(InputSignal::Fire, false);
    ShellEjector* shell = world.findObjectOfType<ShellEjector>();
    ASSERT_NE(shell, nullptr);
    // The third-person size of 4 gives 4 x 0.65 = 2.6, while a size of 3 still grows to 3 x 1.5 =
    // 4.5.
    EXPECT_NEAR(shell->transform().localScale().x, c.scaleX * c.scaleShare, 1e-4f);
    const Rigidbody& body = *shell->rigidBody;
    // The third-person direction is used as it stands; the first-person one is relative to the
    // weapon holder and has to be turned into world space first.
    const Vec3 thrown =
        c.thirdPerson ? gun->tpShellDir
                      : kit.weaponHolder->transform().transformDirection(gun->shellEjectDirection);
    // Speed times mass is the impulse the case received. The throw direction need not have length
    // 1, so dividing by its length leaves the bare force, which can be compared with shellForce.
    const float push = glm::length(body.velocity()) * body.mass() / glm::length(thrown);
    EXPECT_NEAR(push, gun->shellForce * c.pushShare, 0.02f * gun->shellForce);
}

// The extra push ends somewhere between sizes 1 and 3, the enlargement between 3 and 4. The
// first-person case repeats size 4 to show that neither change applies there.
INSTANTIATE_TEST_SUITE_P(Sizes, ShellTest,
                         ::testing::Values(ShellCase{true, 1.0f, 1.5f, 1.5f},
                                           ShellCase{true, 3.0f, 1.5f, 1.0f},
                                           ShellCase{true, 4.0f, 0.65f, 1.0f},
                                           ShellCase{false, 4.0f, 1.0f, 1.0f}));

} // namespace
