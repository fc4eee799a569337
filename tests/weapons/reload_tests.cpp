/*
 * Checks how a weapon moves rounds from its reserve (ammo) to its magazine (bulletsLeft), both as
 * a whole magazine and shell by shell. arm() must come first in most tests: it sets the counts,
 * starts the mission and waits until reloading is allowed. Time is then run to just before and
 * just after each 0.5 s reload time, so a load that comes early or late fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponFixture.h"
#include "fps/BodyModel.h"

using namespace rl;
using namespace rl::test;

namespace {

// A weapon in the hands, past the first 2 s, ready to reload.
struct ReloadTest : WeaponFixture {
    // Null until arm() or the test itself sets it; the helpers below dereference it.
    WeaponBehavior* gun = nullptr;

    // Equal bulletsPerClip and bulletsToReload give a whole-magazine reload; a bulletsToReload of
    // 1 gives one shell at a time.
    void arm(int bulletsPerClip, int bulletsToReload, int bulletsLeft, int reserve) {
        addWeapons(1);
        gun = &weapon(1);
        gun->bulletsPerClip = bulletsPerClip;
        gun->bulletsToReload = bulletsToReload;
        gun->bulletsLeft = bulletsLeft;
        gun->maxAmmo = reserve; // the start-up fills every weapon to its maximum
        gun->reloadTime = 0.5f;
        startMission();
        settle();
    }
    bool reloading() const { return kit.sights->reloading; }
    // Names of the clips played on the other-sounds source, in order.
    std::vector<std::string> reloadSounds() const {
        std::vector<std::string> names;
        for (const auto& r : gun->otherfx->requests())
            if (r.clip) names.push_back(r.clip->name);
        return names;
    }
};

TEST_F(ReloadTest, AWholeMagazineReloadRefillsAfterTheReloadTime) {
    arm(30, 30, 5, 100);
    gun->startReload();
    EXPECT_TRUE(reloading());
    EXPECT_EQ(gun->bulletsLeft, 5);
    EXPECT_EQ(reloadSounds(), std::vector<std::string>{"reload"});
    step();
    EXPECT_EQ(kit.cameraAnimator->currentStateName(), "CamReloadMP5");
    EXPECT_EQ(gun->WeaponAnimatorComponent->currentStateName(), "Reload");
    runSeconds(0.45f);
    EXPECT_EQ(gun->bulletsLeft, 5) << "not before the reload time";
    runSeconds(0.1f);
    EXPECT_EQ(gun->bulletsLeft, 30);
    // 25 rounds were lacking, so 100 - 25 = 75 remain.
    EXPECT_EQ(gun->ammo, 75);
    EXPECT_FALSE(reloading());
}

// The magazine lacks 25 but the reserve has 10, so it ends at 5 + 10 = 15 and the reserve at 0,
// not below.
TEST_F(ReloadTest, AWholeMagazineReloadTakesWhatTheReserveHas) {
    arm(30, 30, 5, 10);
    gun->startReload();
    runSeconds(0.6f);
    EXPECT_EQ(gun->bulletsLeft, 15);
    EXPECT_EQ(gun->ammo, 0);
}

// From 2 of 6, the first shell makes 3 at once and three timed steps make 4, 5 and 6. Four shells
// leave 20 - 4 = 16 in reserve.
TEST_F(ReloadTest, ShellByShellLoadsOneAtOnceThenOnePerReloadTimeAndEndsOnTheLastSound) {
    arm(6, 1, 2, 20);
    gun->startReload();
    EXPECT_EQ(gun->bulletsLeft, 3) << "the first shell goes in at once";
    EXPECT_TRUE(reloading());
    const int expectedLeft[] = {4, 5, 6};
    for (int stepIndex = 0; stepIndex < 3; ++stepIndex) {
        // 0.45 s stops just short of the next shell; the 0.05 s below completes the 0.5 s.
        runSeconds(0.45f);
        EXPECT_EQ(gun->bulletsLeft, expectedLeft[stepIndex] - 1)
            << "step " << stepIndex + 2 << " waits";
        runSeconds(0.05f);
        EXPECT_EQ(gun->bulletsLeft, expectedLeft[stepIndex]) << "step " << stepIndex + 2;
    }
    EXPECT_EQ(reloadSounds(),
              (std::vector<std::string>{"reload", "reload", "reload", "reloadLast"}));
    EXPECT_EQ(gun->otherfx->clip, gun->reloadLastSnd);
    EXPECT_FALSE(reloading()) << "the fourth step is the last";
    EXPECT_FLOAT_EQ(gun->reloadLastStartTime, static_cast<float>(world.clock.time));
    step(3); // "Reload" and "Neutral" were asked for together; "Neutral" wins
    EXPECT_EQ(gun->WeaponAnimatorComponent->currentStateName(), "Neutral");
    EXPECT_EQ(kit.body->animator->currentStateName(), "ReloadLast");
    EXPECT_EQ(gun->ammo, 16);
}

// The step that empties the reserve counts as the last even though the magazine stays at 4 of 6.
TEST_F(ReloadTest, OneShellInReserveWithThreeMissingIsTheLastStep) {
    arm(6, 1, 3, 1);
    gun->startReload();
    EXPECT_EQ(gun->bulletsLeft, 4);
    EXPECT_EQ(gun->ammo, 0);
    EXPECT_FALSE(reloading());
    EXPECT_EQ(reloadSounds(), std::vector<std::string>{"reloadLast"});
    runSeconds(2.0f);
    EXPECT_EQ(gun->bulletsLeft, 4);
    EXPECT_FALSE(gun->isSequenceRunning("Reload"));
}

TEST_F(ReloadTest, AfterTheLastStepOneMoreStepFindsTheMagazineFull) {
    arm(6, 1, 5, 10);
    gun->startReload();
    EXPECT_EQ(gun->bulletsLeft, 6);
    // The shell count outlives the last step; it returns to 0 only when the extra step finds the
    // magazine full.
    EXPECT_EQ(gun->bulletsReloaded, 1);
    EXPECT_TRUE(gun->isSequenceRunning("Reload")) << "the extra step waits its reload time";
    runSeconds(0.55f);
    EXPECT_FALSE(gun->isSequenceRunning("Reload"));
    EXPECT_FALSE(reloading());
    EXPECT_EQ(gun->bulletsReloaded, 0);
    EXPECT_EQ(gun->bulletsLeft, 6);
    EXPECT_EQ(gun->ammo, 9);
    EXPECT_EQ(reloadSounds(), std::vector<std::string>{"reloadLast"}) << "the extra step is silent";
}

// Lifts one obstacle at a time, so each refusal has a single cause. The closing call is refused
// because a reload is already running.
TEST_F(ReloadTest, NoReloadInTheFirstTwoSecondsWithAnEmptyReserveOrWhileHidden) {
    addWeapons(1);
    gun = &weapon(1);
    gun->bulletsLeft = 5; // not empty: an empty magazine would start its own reload
    startMission();
    gun->startReload();
    EXPECT_FALSE(reloading()) << "within 2 s of the load";
    settle();
    kit.walker->hideWeapon = true;
    gun->startReload();
    EXPECT_FALSE(reloading()) << "hidden";
    kit.walker->hideWeapon = false;
    gun->ammo = 0;
    EXPECT_FALSE(gun->CheckForReload());
    gun->ammo = 10;
    EXPECT_TRUE(gun->CheckForReload());
    EXPECT_TRUE(gun->sprintReloadState);
    EXPECT_TRUE(reloading());
    EXPECT_FALSE(gun->CheckForReload()) << "one at a time";
}

TEST_F(ReloadTest, ASwitchCancelsAShellReloadAndForgetsItsShells) {
    arm(6, 1, 2, 20);
    addWeapon("Spare");
    gun->startReload();
    runSeconds(0.6f);
    // One shell went in at once and one at 0.5 s; the third is not due until 1.0 s, so the switch
    // interrupts a reload that is still under way.
    ASSERT_EQ(gun->bulletsReloaded, 2);
    weapons->startSelectWeapon(0);
    EXPECT_FALSE(reloading());
    EXPECT_EQ(gun->bulletsReloaded, 0);
    EXPECT_FALSE(gun->isSequenceRunning("Reload"));
}

} // namespace
