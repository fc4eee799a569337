/*
 * Follows the gun over many frames and checks how firing, reloading, zooming and switching weapons
 * affect one another. The tests set weapon fields through armGun() or addWeapon(), drive the input
 * signals and the slider, and read the gun, the sights and the walker after a chosen time. Timing
 * matters throughout: several checks are placed just before or just after a delay, so the number
 * of frames run between steps is part of each test.
 */
#include <gtest/gtest.h>

#include "FiringFixture.h"
#include "content/characters/Characters.h"
#include "content/levels/LevelData.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "fps/SightsControl.h"
#include "fps/TargetRegistry.h"
#include "npc/AI.h"
#include "state/SceneObjectsContainer.h"

using namespace rl;
using namespace rl::test;

namespace {

struct WeaponLoopTest : FiringFixture {
    bool reloading() const { return kit.sights->reloading; }
    // Puts a soldier at z = 30; x keeps the two soldiers of a test apart, one at -5 and one at 5.
    // The AI type is passed as a number because that is how the character data holds it.
    AI* soldier(AIType type, float x) {
        CharacterData data;
        data.aiType = static_cast<int>(type);
        data.place = {x, 30.0f, 0.0f};
        return spawnCharacter(world, {nullptr, {x, 0, 30}, Quat(1, 0, 0, 0)}, data,
                              Environment::GREEN)
            ->getComponent<AI>();
    }
};

TEST_F(WeaponLoopTest, EveryShotAlertsEverySoldierAndTheFirstShotIsMarkedTwoSecondsLater) {
    buildNpcManager(world);
    AI* hunter = soldier(AIType::SeeAndAttack, -5.0f);
    AI* runner = soldier(AIType::SeeAndRun, 5.0f);
    armGun();
    // Both flags must be down before the trigger is pulled, or the checks after it would prove
    // nothing about the shot.
    ASSERT_FALSE(hunter->huntPlayer);
    ASSERT_FALSE(runner->runAwayFromPlayerFlag);
    pullTrigger();
    EXPECT_TRUE(hunter->huntPlayer);
    EXPECT_TRUE(runner->runAwayFromPlayerFlag);
    EXPECT_FALSE(GlobalConstant::isFirstShootFire);
    // The mark is still missing right after the shot; 2.1 s is the two-second delay with a small
    // margin.
    runSeconds(2.1f);
    EXPECT_TRUE(GlobalConstant::isFirstShootFire);
}

TEST_F(WeaponLoopTest, WithNobodyInstalledToHearItAShotAlertsNoSoldier) {
    // Removed before the soldiers and the gun are made. The shot itself must still be fired, so
    // the weapon may not depend on somebody listening.
    world.services.uninstall<ShotAlarm>();
    buildNpcManager(world);
    AI* hunter = soldier(AIType::SeeAndAttack, -5.0f);
    AI* runner = soldier(AIType::SeeAndRun, 5.0f);
    armGun();
    pullTrigger();
    EXPECT_EQ(shotsFired(), 1);
    EXPECT_FALSE(hunter->huntPlayer);
    EXPECT_FALSE(runner->runAwayFromPlayerFlag);
}

// A shell-by-shell weapon with shells to spare may break off its reload to shoot; a
// whole-magazine weapon may not.
struct BurstCase {
    int bulletsToReload;
    int shotsAfter;
    int burstCountAfter;
};
struct BurstTest : FiringFixture, ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstTest, ABurstInterruptedByAReloadIsResetButFireIsStillCalledThatFrame) {
    const BurstCase c = GetParam();
    armGun([&](WeaponBehavior& g) {
        g.fireRate = 0.1f;
        g.burstFire = true;
        g.burstShots = 3;
        g.bulletsToReload = c.bulletsToReload;
    });
    PlayerInput::setSignal(InputSignal::Fire, true);
    step();
    ASSERT_EQ(shotsFired(), 1);
    ASSERT_TRUE(gun->burstState);
    step(4); // the burst's next shot falls due in the coming frame
    ASSERT_EQ(shotsFired(), 1);
    // Set by hand in the frame before the second shot is due, so that the reload and the burst
    // meet in the same step.
    kit.sights->reloading = true;
    gun->reloadEndTime = -16.0f;
    step();
    PlayerInput::setSignal(InputSignal::Fire, false);
    EXPECT_FALSE(gun->burstState);
    EXPECT_EQ(shotsFired(), c.shotsAfter);
    // One shot had been counted before the reload. After the reset the shell-by-shell weapon fires
    // again and counts 1, where a burst that simply went on would show 2. The whole-magazine
    // weapon fires nothing and stays at 0.
    EXPECT_EQ(gun->burstShotsFired, c.burstCountAfter);
}

INSTANTIATE_TEST_SUITE_P(Reloads, BurstTest,
                         ::testing::Values(BurstCase{1, 2, 1}, BurstCase{30, 1, 0}));

TEST_F(WeaponLoopTest, TheZoomSliderRaisesTheScopeAndHidesTheScopeModelAfterHalfASecond) {
    auto* container = world.createObject("SceneObjects")->addComponent<SceneObjectsContainer>();
    auto* slider = world.createObject("ZoomSlider")->addComponent<Slider>();
    slider->minValue = 0.0f;
    slider->maxValue = 60.0f;
    // Starts inactive, so finding it active later shows that the zoom raised it.
    GameObject* scopePanel = world.createObject("ZoomScopePanel", nullptr, false);
    container->ui.zoomSlider = slider;
    container->ui.zoomScopePanel = scopePanel;
    GameObject* scopeModel = world.createObject("RifleModel");
    armGun([&](WeaponBehavior& g) { g.sniperModel = scopeModel; });

    slider->setValue(35.0f);
    // 0.3 s lies before the half-second limit and the second 0.3 s brings the total to 0.6 s, past
    // it.
    runSeconds(0.3f);
    EXPECT_TRUE(scopePanel->activeSelf()) << "the overlay comes at once";
    EXPECT_TRUE(scopeModel->activeSelf()) << "the model stays for the first half second";
    EXPECT_FALSE(gun->isScopeShow);
    // A setting of 35 on a slider that goes to 60 gives 60 - 35 = 25.
    EXPECT_FLOAT_EQ(gun->zoomFOV, 25.0f);
    EXPECT_TRUE(kit.input->zoomHold);
    runSeconds(0.3f);
    EXPECT_FALSE(scopeModel->activeSelf());
    EXPECT_TRUE(gun->isScopeShow);
    EXPECT_TRUE(kit.vitals->zoomed) << "the scope holds the zoom from frame to frame";
    // The camera moves towards 25 over several frames, so the test asks for less than 30 and not
    // for the final value.
    EXPECT_LT(kit.camera->getComponent<Camera>()->fieldOfView, 30.0f) << "narrowing to 25";

    // The slider is still at 35, so the swap back to the model comes from the reload alone.
    kit.sights->reloading = true;
    step();
    EXPECT_FALSE(scopePanel->activeSelf()) << "no overlay while reloading";
    EXPECT_TRUE(scopeModel->activeSelf());
    kit.sights->reloading = false;

    slider->setValue(0.0f);
    step();
    EXPECT_FALSE(scopePanel->activeSelf());
    EXPECT_TRUE(scopeModel->activeSelf());
    // The full delay is back, so the next zoom shows the model for half a second again.
    EXPECT_FLOAT_EQ(gun->zoomDely, 0.5f);
    EXPECT_FALSE(kit.input->zoomHold);
}

TEST_F(WeaponLoopTest, AnEmptyMagazineReloadsByItselfAndTheDryTriggerClicksOncePerPress) {
    armGun([](WeaponBehavior& g) {
        g.bulletsLeft = 1;
        g.fireRate = 0.1f;
    });
    // Emptied after armGun(), since the start-up fills the reserve to its maximum and would undo
    // an earlier zero.
    gun->ammo = 0;
    pullTrigger();
    ASSERT_EQ(gun->bulletsLeft, 0);
    EXPECT_FALSE(reloading()) << "nothing to reload with";
    runSeconds(1.0f); // the weapon's own animation is well past the start of its state
    // The trigger is held for 30 frames but counts as one press, hence one click.
    pullTrigger(30);
    EXPECT_EQ(clicks(), 1);
    // No reload key is pressed: new ammunition in the reserve is enough to start the reload, and
    // 40 rounds fill the magazine of 30.
    gun->ammo = 40;
    runSeconds(0.2f);
    EXPECT_TRUE(reloading());
    runSeconds(gun->reloadTime + 0.1f);
    EXPECT_EQ(gun->bulletsLeft, 30);
}

} // namespace

namespace {

TEST_F(WeaponLoopTest, AfterTheLastGrenadeIsThrownTheHandsCanTakeAnotherWeapon) {
    addEmptyHands();
    WeaponBehavior& rifle = addWeapon("Rifle");
    rifle.bulletsLeft = 30;
    WeaponBehavior& grenade = addWeapon("Grenade");
    grenade.doReload = false;
    // The throw comes on letting go, so the signal is held for 0.6 s and then released, with 1.5 s
    // for the throw to finish. A maximum of 1 makes this the last grenade.
    grenade.fireOnRelease = true;
    grenade.useWeaponKick = false;
    grenade.maxAmmo = 1;
    grenade.fireRate = 0.5f;
    grenade.projectilePoolIndex = WeaponPool::Grenade;
    startMission();
    settle();
    press(key(2));
    ASSERT_EQ(weapons->currentWeapon, 2);
    PlayerInput::setSignal(InputSignal::Fire, true);
    runSeconds(0.6f);
    PlayerInput::setSignal(InputSignal::Fire, false);
    runSeconds(1.5f);
    ASSERT_EQ(grenade.ammo, 0) << "thrown";
    EXPECT_TRUE(kit.walker->hideWeapon) << "nothing left to raise";
    // The hidden state belongs to the spent grenade; choosing the rifle has to clear it, or the
    // hands would stay empty.
    press(key(1));
    EXPECT_EQ(weapons->currentWeapon, 1);
    EXPECT_FALSE(kit.walker->hideWeapon);
}

} // namespace
