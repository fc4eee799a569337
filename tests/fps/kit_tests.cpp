/*
 * Drives a player kit standing on a floor through input, walking, water, damage, pooling and the
 * ammo label, with the mission's hooks installed. A test sets a signal or a public field, steps
 * the world by whole frames, then reads the result from the kit's components, because a signal
 * reaches the kit's input during a step. The mission state is global and outlives each world, so
 * the fixture puts it back to a known start before building anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Widgets.h"
#include "fps/AmmoLabel.h"
#include "fps/ObjectPool.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerKit.h"
#include "fps/PlayerVitals.h"
#include "fps/PlayerWalker.h"
#include "state/GlobalConstant.h"
#include "state/MissionKitHooks.h"
#include "tests/support/PlayerOnFloor.h"

using namespace rl;

namespace {

constexpr float Frame = 1.0f / 60.0f;

struct KitTest : ::testing::Test {
    World world;
    PlayerKit kit;

    KitTest() {
        GlobalConstant::restoreStartValues();
        // The start values leave the briefing up, which would swallow the fire and look signals
        // the tests rely on.
        GlobalConstant::isObjectivePannel = false;
        PlayerInput::clearOverrides();
        installMissionKitHooks(world);
        kit = test::buildPlayerOnFloor(world);
        // The kit has already run one frame when a test body starts, so a signal set there is
        // first seen on a later frame.
        world.runFrames(1, Frame);
    }
    ~KitTest() override { PlayerInput::clearOverrides(); }
    void step(int frames = 1) { world.runFrames(frames, Frame); }
};

TEST_F(KitTest, HeldSignalsArePressedOnTheirFirstFrameOnly) {
    EXPECT_TRUE(PlayerInput::setSignal("key7", true));
    // An unknown name is refused with false instead of being stored.
    EXPECT_FALSE(PlayerInput::setSignal("key10", true));
    step();
    EXPECT_TRUE(kit.input->pressed(InputSignal::Key7));
    step();
    EXPECT_FALSE(kit.input->pressed(InputSignal::Key7));
    EXPECT_TRUE(kit.input->held(InputSignal::Key7));
    // The release has to last through a step of its own; released and set again between two steps,
    // the signal would look held throughout and give no second press.
    PlayerInput::setSignal(InputSignal::Key7, false);
    step();
    PlayerInput::setSignal(InputSignal::Key7, true);
    step();
    EXPECT_TRUE(kit.input->pressed(InputSignal::Key7)) << "a second press";
    // Each signal's name must lead back to the same signal, which also catches two signals sharing
    // one name.
    for (int i = 0; i < PlayerInput::SignalCount; ++i) {
        const auto signal = static_cast<InputSignal>(i);
        EXPECT_EQ(PlayerInput::signalByName(PlayerInput::signalName(signal)), signal);
    }
}

TEST_F(KitTest, TheBriefingSwallowsFireAndLookButNotTheWeaponKeys) {
    GlobalConstant::isObjectivePannel = true;
    PlayerInput::setSignal(InputSignal::Fire, true);
    PlayerInput::setSignal(InputSignal::Reload, true);
    step();
    EXPECT_FALSE(kit.input->held(InputSignal::Fire));
    EXPECT_FALSE(kit.input->fireHold);
    EXPECT_TRUE(kit.input->pressed(InputSignal::Reload));
    GlobalConstant::isObjectivePannel = false;
    step();
    // Fire has been held since before the briefing went, yet it counts as a new press: the first
    // frame is judged on what the kit was let see, not on when the signal was set.
    EXPECT_TRUE(kit.input->pressed(InputSignal::Fire)) << "pressed once the briefing is gone";
}

TEST_F(KitTest, TheWalkerSprintsForwardAndReportsTheSprintsEnd) {
    int ended = 0;
    kit.walker->sprintEnded.add([&ended] { ++ended; });
    step(10); // settle on the floor
    ASSERT_TRUE(kit.walker->grounded);
    PlayerInput::setSignal(InputSignal::Sprint, true);
    PlayerInput::setMoveOverride(Vec2(0.0f, 1.0f));
    // Half a second of sprinting, which has to cover more than 2 units from the start near z 0.
    step(30);
    EXPECT_TRUE(kit.walker->sprintActive);
    EXPECT_GT(kit.player->transform().position().z, 2.0f);
    PlayerInput::setSignal(InputSignal::Sprint, false);
    step();
    EXPECT_FALSE(kit.walker->sprintActive);
    // The end is reported once, within the single frame after the signal is let go.
    EXPECT_EQ(ended, 1);
    PlayerInput::setSignal(InputSignal::Crouch, true);
    step();
    EXPECT_TRUE(kit.walker->crouched);
    EXPECT_FLOAT_EQ(kit.walker->capsule->height(), kit.walker->crouchHeight);
}

// A pool 1.2 deep reaches the chest, 3 deep over the eye; it can be a trigger or solid.
TEST_F(KitTest, WaterUpToTheChestLowersTheGunAndOverTheEyeHoldsTheBreath) {
    struct Case {
        const char* name;
        float depth;
        bool trigger;
        const char* tag;
        bool swimming, holdingBreath;
    };
    const Case cases[] = {
        {"dry land", 0.0f, true, "Water", false, false},
        {"chest deep", 1.2f, true, "Water", true, false},
        {"over the eye", 3.0f, true, "Water", true, true},
        {"over the eye, solid surface", 3.0f, false, "Water", true, true},
        {"a box not tagged water", 3.0f, true, "Untagged", false, false},
    };
    for (const Case& c : cases) {
        GameObject* pool = world.createObject("Pool");
        pool->tag = c.tag;
        pool->layer = 4; // the player's capsule passes through: a trigger, or a layer it ignores
        // Without this the solid pool would push the capsule out instead of letting the player
        // stand in it.
        PhysicsWorld::of(world).setLayerCollision(4, kit.player->layer, false);
        // Centred at half its depth, the box has its bottom on the floor and its surface at the
        // depth: 1.2 deep spans heights 0 to 1.2.
        pool->transform().setPosition({0, c.depth * 0.5f, 0});
        auto* volume = pool->addComponent<BoxCollider>();
        // Dry land has depth 0, so the box is kept 0.01 thick to avoid a flat collider, and is
        // then disabled below.
        volume->setSize({20, std::max(c.depth, 0.01f), 20});
        volume->setTrigger(c.trigger);
        if (c.depth == 0.0f) volume->setEnabled(false);
        step(2);
        EXPECT_EQ(kit.walker->swimming, c.swimming) << c.name;
        // The gun is lowered in the chest-deep case alone; over the eye the player still swims,
        // but holding the breath takes its place.
        EXPECT_EQ(kit.walker->lowerGunForSwim, c.swimming && !c.holdingBreath) << c.name;
        EXPECT_EQ(kit.walker->holdingBreath, c.holdingBreath) << c.name;
        // Removed before the next case, or its water would still surround the player there.
        world.destroy(pool);
    }
}

TEST_F(KitTest, VitalsHealUpToTheMaximumAndDieOnce) {
    int deaths = 0;
    float lastDamage = 0.0f;
    kit.vitals->died.add([&deaths] { ++deaths; });
    kit.vitals->damaged.add([&lastDamage](float d, Transform*) { lastDamage = d; });
    kit.vitals->ApplyDamage(180.0f);
    // 180 off the full 200 leaves 20, low enough for the hooks to set the mission's near-to-die
    // flag.
    EXPECT_FLOAT_EQ(kit.vitals->hitPoints, 20.0f);
    EXPECT_TRUE(GlobalConstant::isNearToDie);
    EXPECT_FLOAT_EQ(lastDamage, 180.0f);
    kit.vitals->HealPlayer(500.0f);
    EXPECT_FLOAT_EQ(kit.vitals->hitPoints, kit.vitals->maximumHitPoints);
    // Full health less 199.5 leaves half a point, and that already counts as death.
    kit.vitals->ApplyDamage(199.5f);
    EXPECT_EQ(deaths, 1);
    // Damage to a dead player must not report the death again.
    kit.vitals->ApplyDamage(10.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(kit.vitals->isDead());
}

TEST_F(KitTest, ThePoolReusesPutBackObjectsAndRefusesUnknownIndices) {
    int made = 0;
    // Index 0 holds an empty template and index 1 a working one that counts how often it really
    // builds.
    kit.pool->templates = {nullptr, [&made](World& w, const Spawn& s) {
                               ++made;
                               return finishPrefab(beginPrefab(w, s, "Arrow"));
                           }};
    GameObject* first = kit.pool->spawn(1, {1, 2, 3}, Quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), Vec3(1, 2, 3));
    GameObject* second = kit.pool->spawn(1, {0, 0, 0}, Quat(1, 0, 0, 0));
    // The first arrow is still in use, so the pool has to build another.
    EXPECT_NE(second, first);
    ObjectPool::recycle(*first);
    EXPECT_EQ(kit.pool->spawn(1, {4, 5, 6}, Quat(1, 0, 0, 0)), first);
    EXPECT_EQ(first->transform().position(), Vec3(4, 5, 6));
    // Three spawns but two builds: the third took the recycled arrow and moved it to the new
    // place.
    EXPECT_EQ(made, 2);
    // Captures the log from here on, so it must exist before the bad spawns below.
    CapturingSink log;
    EXPECT_EQ(kit.pool->spawn(0, {}, Quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(kit.pool->spawn(7, {}, Quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "ObjectPool: no template at index 7"));
}

TEST_F(KitTest, AmmoLabelsShowTheReserveOrItsMagazines) {
    AmmoLabel& label = *kit.ammoLabel;
    label.BulletsLeft = 7;
    label.Ammo = 61;
    label.bulletsPerClip = 30;
    step();
    EXPECT_EQ(label.text->text, "7 / 61");
    label.showMags = true;
    step();
    // A started magazine counts as a whole one: 61 rounds at 30 each fill two and leave 1, so 3 is
    // shown.
    EXPECT_EQ(label.text->text, "7 / 3");
    // Adding the clip size to the reserve before dividing would overflow here; 61 rounds are still
    // one started magazine.
    label.bulletsPerClip = std::numeric_limits<int>::max(); // no overflow rounding up
    step();
    EXPECT_EQ(label.text->text, "7 / 1");
    label.showText = false;
    step();
    EXPECT_EQ(label.text->text, "");
}

} // namespace
