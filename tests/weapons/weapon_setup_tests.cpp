/*
 * Checks what a weapon's start-up makes of the values it was given, and what raising a weapon does
 * to the ammo display, the hidden state and the ready sound. The fields are set between adding the
 * weapon and startMission(), because that call starts the weapons and corrects or derives their
 * values. Tests that change weapons call settle() before pressing a key.
 */
#include <gtest/gtest.h>

#include "WeaponFixture.h"
#include "engine/render/MeshRenderer.h"
#include "fps/AmmoLabel.h"

using namespace rl;
using namespace rl::test;

namespace {

using SetupTest = WeaponFixture;

TEST_F(SetupTest, ReloadStepsLargerThanTheMagazineBecomeWholeMagazineReloads) {
    addWeapons(1);
    weapon(1).bulletsPerClip = 12;
    // 50 rounds per step do not fit a magazine of 12, so the step is cut to 12, which then counts
    // as a whole-magazine reload.
    weapon(1).bulletsToReload = 50;
    startMission();
    EXPECT_EQ(weapon(1).bulletsToReload, 12);
    EXPECT_TRUE(weapon(1).reloadsWholeMagazine());
}

struct FadeCase {
    int projectileCount;
    bool semiAuto;
    float fade;
};
class FlashFadeTest : public WeaponFixture, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FlashFadeTest, FadeSpeedFollowsPelletsThenFireMode) {
    addWeapons(1);
    weapon(1).projectileCount = GetParam().projectileCount;
    weapon(1).semiAuto = GetParam().semiAuto;
    startMission();
    EXPECT_FLOAT_EQ(weapon(1).muzzleFlashReduction, GetParam().fade);
}

// More than one pellet gives 2.0 in either fire mode, already from 2 pellets on. With a single
// pellet the mode decides: 3.5 for semi-automatic, 6.5 for automatic.
INSTANTIATE_TEST_SUITE_P(Modes, FlashFadeTest,
                         ::testing::Values(FadeCase{8, true, 2.0f}, FadeCase{8, false, 2.0f},
                                           FadeCase{2, false, 2.0f}, FadeCase{1, true, 3.5f},
                                           FadeCase{1, false, 6.5f}));

TEST_F(SetupTest, TheFlashStartsHiddenAndGivesItsTintAsTheFlashColour) {
    addWeapons(1);
    GameObject* flash = world.createObject("Flash", &weapon(1).weaponMesh->transform());
    auto* renderer = flash->addComponent<MeshRenderer>();
    // Deliberately not white, so the flash colour can be traced back to this tint.
    renderer->material.tintColour = {1.0f, 0.8f, 0.4f, 0.9f};
    weapon(1).muzzleFlash = flash;
    weapon(1).bulletsPerClip = 10;
    weapon(1).bulletsLeft = 25;
    startMission();
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(weapon(1).muzzleFlashColor, (Colour{1.0f, 0.8f, 0.4f, 0.9f}));
    EXPECT_EQ(weapon(1).bulletsLeft, 10) << "clamped to the magazine";
}

TEST_F(SetupTest, AMeleeWeaponStartsFullAndShowsNoAmmoWhileAGunDoes) {
    addWeapons(1);
    WeaponBehavior& knife = addWeapon("Knife");
    knife.meleeSwingDelay = 0.25f;
    knife.bulletsPerClip = 1;
    // Starts at zero so that the 1 found after the start-up must have been filled in.
    knife.bulletsLeft = 0;
    knife.doReload = false;
    knife.nonReloadWeapon = true;
    startMission();
    EXPECT_EQ(knife.bulletsLeft, 1);
    EXPECT_TRUE(kit.ammoLabel->showText) << "the pistol in the hands";
    settle();
    press(key(2));
    ASSERT_EQ(weapons->currentWeapon, 2);
    EXPECT_FALSE(kit.ammoLabel->showText);
    EXPECT_FALSE(kit.ammoShadow->showText);
    EXPECT_FALSE(kit.walker->hideWeapon);
}

TEST_F(SetupTest, RaisingAnEmptyThrowAwayWeaponHidesIt) {
    addWeapons(1);
    WeaponBehavior& grenade = addWeapon("Grenade");
    grenade.doReload = false;
    grenade.maxAmmo = 0; // the start-up fills every weapon to its maximum
    startMission();
    settle();
    // The pistol is in the hands and visible, so the hiding below belongs to the empty grenade.
    EXPECT_FALSE(kit.walker->hideWeapon);
    press(key(2));
    EXPECT_EQ(weapons->currentWeapon, 2);
    EXPECT_TRUE(kit.walker->hideWeapon);
}

TEST_F(SetupTest, NoReadySoundOrDelayInTheFirstTwoSecondsAfterLoad) {
    addWeapons(2);
    startMission();
    AudioSource* other = weapon(1).otherfx.get();
    ASSERT_NE(other, nullptr);
    auto readySounds = [other] {
        int n = 0;
        // The requests pile up over the whole test, so the count is a total: it stays at 0 through
        // the first two raises and reaches 1 with the last.
        for (const auto& r : other->requests())
            n += r.clip && r.clip->name == "ready";
        return n;
    };
    EXPECT_FLOAT_EQ(weapon(1).readyTimeAmt, 0.0f);
    EXPECT_EQ(readySounds(), 0);
    runSeconds(1.0f);
    weapons->startSelectWeapon(2); // at about 1 s (a pickup, say): still within the first 2 s
    step();
    ASSERT_EQ(weapons->currentWeapon, 2);
    EXPECT_FLOAT_EQ(weapon(2).readyTimeAmt, 0.0f);
    EXPECT_EQ(readySounds(), 0);
    // Takes the clock past the first two seconds, so the next raise gets both its sound and its
    // full ready time.
    settle();
    press(key(1), 0.3f); // raised after 0.2 s
    EXPECT_FLOAT_EQ(weapon(1).readyTimeAmt, weapon(1).readyTime);
    EXPECT_EQ(readySounds(), 1);
    EXPECT_EQ(weapon(1).WeaponAnimatorComponent->currentStateName(), "Ready");
}

} // namespace
