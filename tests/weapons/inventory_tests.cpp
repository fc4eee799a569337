/*
 * Drives the player's weapon list with simulated key presses and world steps, then checks which
 * index is current, which object is in the hands and what is still owned. Index 0 is the empty
 * hands, so addWeapons(n) yields weapons 1 to n. Saved state and the scene's weapons are set up
 * before startMission(), which picks the first weapon from them; tests that then press keys call
 * settle() first. The selection rules run as a table through one parameterized body, while
 * start-up, drops, grenades, the C4 device and the switch have tests of their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WeaponFixture.h"
#include "engine/core/Log.h"

using namespace rl;
using namespace rl::test;

namespace {

// ---- cycling ----

enum class Action { Next, Previous, Key };
// One key press and the index that must be current after it. The steps of a case build on each
// other, so changing one shifts what the later ones start from.
struct Step {
    Action action;
    int key = 0;      // for Action::Key
    int expected = 0; // currentWeapon afterwards
};
struct CyclingCase {
    const char* name;
    int weaponCount; // empty hands included
    std::vector<int> purchased;
    // An index into the weapon list, unlike the purchased entries, which are store items counted
    // from 0.
    int savedGun;
    std::vector<Step> steps;
    // Changes the scene's weapons once the mission has started.
    void (*afterStart)(WeaponFixture&) = nullptr;
};

class CyclingTest : public WeaponFixture, public ::testing::WithParamInterface<CyclingCase> {};

// Saved data goes in before the weapons and the start of the mission, because start-up reads it.
// Each step is then checked twice: by the current index and by the object really in the hands.
TEST_P(CyclingTest, SelectsTheExpectedWeapons) {
    const CyclingCase& c = GetParam();
    GameData::Instance()->SetPurchasedItemList(c.purchased);
    GameData::Instance()->SetCurrentGunIndex(c.savedGun);
    // The case counts the empty hands, which the fixture already has: a count of 6 adds five
    // weapons, giving indices 0 to 5.
    addWeapons(c.weaponCount - 1);
    startMission();
    settle();
    // Start-up marks weapons as owned, so a case that takes one away has to do it here; done
    // earlier, the change would be overwritten.
    if (c.afterStart) c.afterStart(*this);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        if (s.action == Action::Next)
            press(InputSignal::Next);
        else if (s.action == Action::Previous)
            press(InputSignal::Previous);
        else
            press(key(s.key));
        EXPECT_EQ(weapons->currentWeapon, s.expected) << "step " << i;
        // ASSERT leaves the test on null, so the next line cannot dereference an empty result.
        ASSERT_NE(inHands(), nullptr);
        EXPECT_EQ(inHands()->weaponNumber, weapons->currentWeapon) << "step " << i;
    }
}

// Worked example for the first case: items 0, 2 and 4 are weapons 1, 3 and 5. With the saved gun
// at 1 the cursor stands on list position 1, so Next takes position 2 (weapon 5), wraps to
// position 0 (weapon 1) and then reaches position 1 (weapon 3). In the last case nine entries end
// at index 8, so key nine changes nothing. The closing lambda turns each case name into a test
// name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rules, CyclingTest,
    ::testing::Values(
        // Store item g is weapon g + 1; the cursor starts at the saved gun and walks the list.
        CyclingCase{"BoughtItemsInOrder",
                    6,
                    {0, 2, 4},
                    1,
                    {{Action::Next, 0, 5}, {Action::Next, 0, 1}, {Action::Next, 0, 3}}},
        CyclingCase{"OneBoughtItemKeepsReturning",
                    4,
                    {0},
                    1,
                    {{Action::Next, 0, 1},
                     {Action::Key, 3, 3},
                     {Action::Next, 0, 1},
                     {Action::Next, 0, 1}}},
        // The upward scan may end on the last index...
        CyclingCase{"UpwardScanReachesTheLast", 6, {4}, 1, {{Action::Next, 0, 5}}},
        // The last store item is skipped and the wrap-around starts at the (still owned) hands.
        CyclingCase{
            "LastItemWrapsToTheHands", 6, {5}, 1, {{Action::Next, 0, 0}, {Action::Next, 0, 0}}},
        // The wrap-around stops one short of the last index, even when only that one is left.
        CyclingCase{"WrapNeverReachesTheLast",
                    4,
                    {7},
                    1,
                    {{Action::Next, 0, 1}},
                    [](WeaponFixture& f) {
                        // Item 7 would be weapon 8, past the last index 3. With the hands not
                        // owned and weapons 1 and 2 out of the cycle, index 3 is the sole
                        // candidate; the scan stops before it and the selection stays at 1.
                        f.weapon(0).haveWeapon = false;
                        f.weapon(1).cycleSelect = false;
                        f.weapon(2).cycleSelect = false;
                    }},
        // Down from the current weapon; the empty hands are lost once a weapon is raised.
        CyclingCase{"PreviousWeapon",
                    4,
                    {0},
                    1,
                    {{Action::Key, 2, 2},
                     {Action::Previous, 0, 1},
                     {Action::Previous, 0, 3},
                     {Action::Previous, 0, 2}}},
        CyclingCase{"KeyNineWithTenEntries", 10, {0}, 1, {{Action::Key, 9, 9}}},
        CyclingCase{
            "KeyNineWithNineEntries", 9, {0}, 1, {{Action::Key, 9, 1}, {Action::Key, 8, 8}}}),
    [](const ::testing::TestParamInfo<CyclingCase>& info) { return std::string(info.param.name); });

using StartUpTest = WeaponFixture;

// Weapon 2 is saved as current but not owned when the mission starts, so the hands are chosen
// instead. Its ownership and full ammunition are there after startMission(), too late to affect
// that choice.
TEST_F(StartUpTest, APurchasedWeaponMissingInTheSceneStartsEmptyHandedButIsOwnedAfterwards) {
    GameData::Instance()->SetCurrentGunIndex(2);
    addWeapons(3);
    weapon(2).haveWeapon = false;
    startMission();
    EXPECT_EQ(weapons->currentWeapon, 0);
    EXPECT_EQ(inHands(), &weapon(0));
    // Owning a weapon does not show it: weapon 2 is owned by now, yet its object stays inactive.
    EXPECT_FALSE(weapon(2).gameObject().activeSelf());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(weapon(i).haveWeapon) << i;
    EXPECT_EQ(weapon(2).ammo, weapon(2).maxAmmo);
    // Going by its use, this counter holds the grenades left: a throw lowers it from 3 to 2 in
    // GrenadeTest, and 0 means none can be thrown. Start-up therefore sets it to the full number.
    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, GlobalConstant::numOfGarnad);
}

// Four weapons and the hands make five entries. Numbers follow list position, and index 3 alone
// may be active, which is what the loop compares for every entry.
TEST_F(StartUpTest, StartsWithTheSavedGunNumberedByPositionAndOnlyItActive) {
    GameData::Instance()->SetCurrentGunIndex(3);
    addWeapons(4);
    startMission();
    EXPECT_EQ(weapons->currentWeapon, 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(weapon(i).weaponNumber, i);
        EXPECT_EQ(weapon(i).gameObject().activeSelf(), i == 3) << i;
    }
    EXPECT_FALSE(weapon(1).droppable) << "the backup weapon";
    EXPECT_EQ(weapons->totalWeapons, 3) << "indices 2..4; the backup and the hands do not count";
}

TEST_F(StartUpTest, ASavedGunBeyondTheListStartsEmptyHanded) {
    GameData::Instance()->SetCurrentGunIndex(42);
    addWeapons(2);
    // Must exist before startMission(), since the error is written during start-up.
    CapturingSink log;
    startMission();
    EXPECT_EQ(weapons->currentWeapon, 0);
    EXPECT_TRUE(log.contains(
        LogLevel::Error,
        "PlayerWeapons: the saved weapon 42 is not in the weapon list; starting empty-handed"));
}

// ---- drops ----

using DropTest = WeaponFixture;

TEST_F(DropTest, TheBackupWeaponIsNeverDropped) {
    addWeapons(2);
    startMission();
    settle();
    // Guards the premise: if another weapon were in the hands, the drop below would say nothing
    // about the backup.
    ASSERT_EQ(weapons->currentWeapon, weapons->backupWeapon);
    press(InputSignal::Drop);
    EXPECT_TRUE(weapon(1).haveWeapon);
    EXPECT_EQ(weapons->currentWeapon, 1);
    EXPECT_EQ(droppedCopies, 0);
}

// Hit points at the moment of the drop, and the index that must be current afterwards: 1 is the
// backup, 0 the empty hands.
struct FallbackCase {
    float hitPoints;
    int expected;
};
class DropFallbackTest : public WeaponFixture,
                         public ::testing::WithParamInterface<FallbackCase> {};

// With two weapons only index 2 is counted, so dropping it takes totalWeapons from 1 to 0 and
// forces the fallback.
TEST_P(DropFallbackTest, DroppingTheLastCountedWeaponFallsBackToTheBackupOnlyAboveOneHitPoint) {
    addWeapons(2);
    startMission();
    settle();
    press(key(2));
    ASSERT_EQ(weapons->currentWeapon, 2);
    kit.vitals->hitPoints = GetParam().hitPoints;
    press(InputSignal::Drop);
    EXPECT_FALSE(weapon(2).haveWeapon);
    EXPECT_EQ(weapons->totalWeapons, 0);
    EXPECT_EQ(weapons->currentWeapon, GetParam().expected);
    EXPECT_EQ(droppedCopies, 1);
}

// The limit is strict: 1.5 hit points still raise the backup, exactly 1.0 leaves the hands empty.
INSTANTIATE_TEST_SUITE_P(HitPoints, DropFallbackTest,
                         ::testing::Values(FallbackCase{200.0f, 1}, FallbackCase{1.5f, 1},
                                           FallbackCase{1.0f, 0}));

TEST_F(DropTest, TheThrownCopyLeavesFromBeforeTheEyesWithTheThrowImpulse) {
    addWeapons(2);
    startMission();
    settle();
    press(key(2));
    PlayerInput::setMoveOverride(Vec2(0.0f, 1.0f)); // walking forward throws hardest
    step(2);
    // Called directly rather than through the Drop key, with no step before the checks, so the
    // copy is still where it was placed and has its starting velocity.
    weapons->DropWeapon(2);
    GameObject* copy = world.find("Gun2Pickup");
    ASSERT_NE(copy, nullptr);
    const Vec3 eye = kit.camera->transform().position();
    const Vec3 forward = kit.player->transform().forward();
    const Vec3 expected = eye + forward * 0.25f + Vec3(0, -0.25f, 0);
    EXPECT_LT(math::distance(copy->transform().position(), expected), 1e-3f);
    const Rigidbody* body = copy->getComponent<Rigidbody>();
    // An impulse changes velocity by impulse over mass, so the throw of 8 is checked whatever the
    // body weighs.
    EXPECT_NEAR(glm::dot(body->velocity(), forward), 8.0f / body->mass(), 1e-3f);
}

TEST_F(DropTest, AfterDeathExactlyOneDropHappensAndTheHandsAreEmpty) {
    addWeapons(3);
    startMission();
    settle();
    press(key(3));
    kit.vitals->hitPoints = 0.0f;
    // Three seconds cover many frames with the player dead; a drop repeated on each of them would
    // show up in droppedCopies.
    runSeconds(3.0f);
    EXPECT_EQ(droppedCopies, 1);
    EXPECT_TRUE(weapons->deadDropped);
    EXPECT_FALSE(weapon(3).haveWeapon);
    EXPECT_EQ(weapons->currentWeapon, 0);
    EXPECT_EQ(inHands(), &weapon(0));
    EXPECT_TRUE(weapon(1).haveWeapon) << "nothing else is dropped";
}

// ---- grenades ----

struct GrenadeTest : WeaponFixture {
    // Place of the grenade in the weapon list: hands 0, two guns 1 and 2, grenade 3.
    int grenadeIndex = 0;
    // The grenade has to be in both the weapon list and grenadeOrder before the mission starts.
    // Weapon 2 is raised last, so each test has a known weapon to come back to.
    void SetUp() override {
        addWeapons(2);
        WeaponBehavior& grenade = addWeapon("Grenade");
        grenade.doReload = false;
        grenade.fireOnRelease = true;
        grenade.maxAmmo = 3;
        grenadeIndex = 3;
        weapons->grenadeOrder.push_back(&grenade.gameObject());
        startMission();
        settle();
        press(key(2));
    }
};

TEST_F(GrenadeTest, WithNoGrenadesLeftHoldingTheThrowReportsItEveryFrameAndNeverThrows) {
    GlobalConstant::numOfGarnadUsed = 0;
    PlayerInput::setSignal(InputSignal::Grenade, true);
    for (int frame = 0; frame < 30; ++frame) {
        // Cleared before every step, so a report left over from the previous frame cannot pass for
        // a new one.
        GlobalConstant::isGarnadeFinished = false;
        step();
        ASSERT_TRUE(GlobalConstant::isGarnadeFinished) << "frame " << frame;
    }
    runSeconds(1.0f);
    EXPECT_EQ(weapons->currentWeapon, 2);
    EXPECT_FALSE(weapons->pullGrenadeState);
    EXPECT_FALSE(weapons->offhandThrowActive);
    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 0);
}

TEST_F(GrenadeTest, AnOffhandThrowTakesAGrenadeAndReturnsToThePreviousWeapon) {
    ASSERT_EQ(GlobalConstant::numOfGarnadUsed, 3);
    CapturingSink log;
    PlayerInput::setSignal(InputSignal::Grenade, true);
    // The first frame of the pull already takes the grenade, 3 to 2, and remembers weapon 2. The
    // grenade itself is checked as the current weapon only after another half second.
    step();
    EXPECT_TRUE(weapons->pullGrenadeState);
    EXPECT_TRUE(weapons->offhandThrowActive);
    EXPECT_EQ(weapons->prevWepToGrenIndex, 2);
    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 2);
    EXPECT_TRUE(log.contains("2Garnad"));
    runSeconds(0.5f);
    EXPECT_EQ(weapons->currentWeapon, grenadeIndex);
    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 2)
        << "one grenade per throw, however long it is held";

    // The grenade reports that it has left the hand.
    PlayerInput::setSignal(InputSignal::Grenade, false);
    weapons->grenadeThrownState = true;
    runSeconds(0.5f);
    EXPECT_EQ(weapons->currentWeapon, 2);
    EXPECT_FALSE(weapons->offhandThrowActive);
    EXPECT_FALSE(weapons->pullGrenadeState);
    // Coming back from an offhand throw uses a ready time scaled by offhandThrowReadyMod instead
    // of the plain one.
    EXPECT_FLOAT_EQ(weapon(2).readyTimeAmt, weapon(2).readyTime * weapon(2).offhandThrowReadyMod);
    EXPECT_FALSE(weapon(2).isOffhandThrow);
}

TEST_F(GrenadeTest, TheGrenadeKeyShowsTheGrenadeForASecondThenReturns) {
    PlayerInput::setSignal(InputSignal::SelectGrenade, true);
    step();
    // The key is down for a single step, so what follows must run by itself: the grenade is up at
    // about 0.6 s and weapon 2 is back by about 1.6 s.
    PlayerInput::setSignal(InputSignal::SelectGrenade, false);
    EXPECT_TRUE(weapons->displayingGrenade);
    runSeconds(0.6f);
    EXPECT_EQ(weapons->currentWeapon, grenadeIndex);
    runSeconds(1.0f);
    EXPECT_EQ(weapons->currentWeapon, 2);
    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 3) << "showing is not throwing";
}

// ---- the C4 device ----

struct C4Test : WeaponFixture {
    GameObject* device = nullptr;
    // The device is assigned before the mission starts, and weapon 2 is raised as the one to
    // return to.
    void SetUp() override {
        addWeapons(3);
        device = world.createObject("C4", &kit.weaponHolder->transform(), false);
        weapons->C4 = device;
        startMission();
        settle();
        press(key(2));
    }
};

// currentWeapon stays at 2 throughout and so serves as the memory of what to restore, while
// inHands() follows what is shown. That is why C4Off() brings back weapon 2 and not weapon 3,
// which was selected in between.
TEST_F(C4Test, WhileInTheHandsSelectionsChangeOnlyTheVisibleWeaponAndC4OffReturns) {
    weapons->C4On();
    runSeconds(1.2f);
    EXPECT_TRUE(device->activeSelf());
    EXPECT_TRUE(weapons->isC4Activiting);
    EXPECT_EQ(inHands(), &weapon(0));
    EXPECT_EQ(weapons->currentWeapon, 2);

    press(key(3));
    EXPECT_EQ(inHands(), &weapon(3));
    EXPECT_TRUE(weapon(3).gameObject().activeSelf());
    EXPECT_EQ(weapons->currentWeapon, 2);
    press(InputSignal::Next);
    EXPECT_EQ(weapons->currentWeapon, 2);

    weapons->C4Off();
    runSeconds(0.5f);
    EXPECT_FALSE(device->activeSelf());
    EXPECT_FALSE(weapons->isC4Activiting);
    EXPECT_EQ(inHands(), &weapon(2));
    EXPECT_EQ(weapons->currentWeapon, 2);
}

// ---- the switch ----

using SwitchTest = WeaponFixture;

TEST_F(SwitchTest, ASwitchLowersRaisesAndBlocksInputForItsWindow) {
    addWeapons(3);
    startMission();
    settle();
    // Sets the signal by hand instead of using press(), so that the very first frame of the switch
    // can be examined.
    PlayerInput::setSignal(key(2), true);
    step();
    PlayerInput::setSignal(key(2), false);
    EXPECT_FLOAT_EQ(kit.sights->switchMove, -0.4f);
    // The animator may already have consumed the trigger and entered the state, so either one
    // counts.
    EXPECT_EQ(kit.cameraAnimator->isTriggerSet("CamSwitch") ||
                  kit.cameraAnimator->isInState("CamSwitch"),
              true);
    EXPECT_EQ(weapons->currentWeapon, 1) << "still lowering";
    // The index changes only once the old weapon is down; the switch window stays open beyond that
    // point.
    runSeconds(0.25f);
    EXPECT_EQ(weapons->currentWeapon, 2);
    EXPECT_FLOAT_EQ(kit.sights->switchMove, 0.0f);
    EXPECT_TRUE(weapons->switching);
    press(key(3)); // within the switch window: ignored
    EXPECT_EQ(weapons->currentWeapon, 2);
    press(key(3));
    EXPECT_EQ(weapons->currentWeapon, 3);
    EXPECT_EQ(weapon(3).gameObject().getComponent<Animator>()->currentStateName(), "Idle")
        << "SwitchReverse played and ended";
}

} // namespace
