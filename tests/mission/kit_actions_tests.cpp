/*
 * Uses health kits, weapon slots, a weapon pickup and the kill effects in a running mission,
 * mostly by calling the GameController as its buttons would. The fixture starts a level that asks
 * for five kills and waits for the opening weapon switch, so that the tests begin with a settled
 * weapon. Results are read from the mission state, the weapons, the HUD and the objects made in
 * the world. Delayed removals are watched through Ref, which turns false when its object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "mission/RewardOnDeath.h"
#include "mission/WeaponPickUp.h"

using namespace rl;

namespace {

struct KitActionsTest : test::PlayFixture {
    void SetUp() override {
        // Has to be set before startMission, which makes the level and applies this to it.
        configureLevel = [](LevelController& level, GameObject&) { level.animalsTokill = 5; };
        startMission();
        seconds(2.5f); // past the start-up switch
    }
    int current() { return weapons->currentWeapon; }
};

TEST_F(KitActionsTest, AHealthKitHealsByThreeHundredOnlyWhileTheHitPointsAreBelowTwoHundred) {
    struct Case {
        const char* name;
        int kits;
        float hitPoints;
        int kitsAfter;
        float hitPointsAfter;
    };
    // The heal stops at 200: 50 plus 300 would be 350 but ends at 200, and 199 spends a whole kit
    // for a single point.
    const Case cases[] = {
        {"hurt with a kit", 1, 50, 0, 200},
        {"hurt without kits", 0, 50, 0, 50},
        {"unhurt", 2, 200, 2, 200},
        {"just below full", 2, 199, 1, 200},
    };
    for (const Case& c : cases) {
        state().healthKitsAvailable = c.kits;
        vitals().hitPoints = c.hitPoints;
        ui().healthRefillButton->gameObject().setActive(true);
        // The dash shows whether the label was written at all; when no kit is used, both the label
        // and the button must stay as they were.
        ui().healthkitCountText->text = "-";
        game().HealthRefillBtnClicked();
        EXPECT_EQ(state().healthKitsAvailable, c.kitsAfter) << c.name;
        EXPECT_FLOAT_EQ(vitals().hitPoints, c.hitPointsAfter) << c.name;
        const bool used = c.kitsAfter != c.kits;
        EXPECT_EQ(ui().healthRefillButton->gameObject().activeSelf(), !used) << c.name;
        EXPECT_EQ(ui().healthkitCountText->text, used ? std::to_string(c.kitsAfter) : "-")
            << c.name;
    }
}

TEST_F(KitActionsTest, AWeaponSlotSwitchesOnlyToAnOwnedSelectableOtherWeapon) {
    struct Case {
        const char* name;
        int weapon;
        bool have, cycleSelect;
        int want;
    };
    // The order matters, because each case starts with the weapon the previous one left in the
    // hands. The first brings out 2, the refused ones must stay at 2, and only the last moves to
    // 1.
    const Case cases[] = {
        {"owned and selectable", 2, true, true, 2}, {"the one in the hands", 2, true, true, 2},
        {"not selectable", 1, true, false, 2},      {"not owned", 1, false, true, 2},
        {"another owned one", 1, true, true, 1},
    };
    for (const Case& c : cases) {
        WeaponBehavior& weapon = *weapons->weaponAt(c.weapon);
        weapon.haveWeapon = c.have;
        weapon.cycleSelect = c.cycleSelect;
        // Read before the call, since a successful switch changes the current weapon.
        const bool inHands = c.weapon == current();
        game().PickUpWeapon(c.weapon);
        // Picking the weapon already held ends with the same number either way, so only the
        // absence of a running switch tells that the press was ignored.
        if (inHands) {
            EXPECT_FALSE(weapons->isSequenceRunning("SelectWeapon")) << c.name;
        }
        seconds(1.5f);
        EXPECT_EQ(current(), c.want) << c.name;
        weapon.haveWeapon = weapon.cycleSelect = true;
    }
}

TEST_F(KitActionsTest, ThePickUpButtonTakesTheWeaponThePlayerStandsAtAndRemovesThePickup) {
    GameObject* pickup = triggerBox("RiflePickup", {12, 0.5f, 12});
    pickup->addComponent<WeaponPickUp>()->weaponNumber = 2;
    pickup->setActive(true);
    Ref<GameObject> lying = pickup;
    ui().weaponPickUpButton->gameObject().setActive(false);
    // Walking in shows the button and records the pickup; the press below passes no number, so the
    // weapon has to come from that record.
    movePlayer({12, 0, 12});
    EXPECT_TRUE(ui().weaponPickUpButton->gameObject().activeSelf());
    EXPECT_EQ(container().lastPickUpWeapon.get(), pickup);

    game().PickUpWeapon();
    EXPECT_FALSE(ui().weaponPickUpButton->gameObject().activeSelf());
    EXPECT_FALSE(pickup->getComponent<BoxCollider>()->enabled());
    seconds(1.5f);
    EXPECT_EQ(current(), 2);
    EXPECT_TRUE(lying);
    // 90 + 36 = 126 frames after the press, or 2.1 s. The collider went at once, so the pickup
    // could not be taken again while it was still lying there.
    seconds(0.6f);
    EXPECT_FALSE(lying) << "removed 2 s after the press";
}

TEST_F(KitActionsTest, KillRewardsAndDeathEffectsAppearWhereTheyAreAsked) {
    int rewards = 0;
    // A single template does get dropped, although it is also the last one; the exclusion seen
    // with three templates does not leave this list empty-handed.
    container().templatesContainer->rewardsOnKill = {[&rewards](World& w, const Spawn& spawn) {
        ++rewards;
        return finishPrefab(beginPrefab(w, spawn, "Reward"));
    }};
    ASSERT_TRUE(game().call("RewardOnKill", Value(Vec3(3, 0, 4))))
        << "the death bookkeeping's call";
    GameObject* dropped = world.find("Reward");
    ASSERT_NE(dropped, nullptr);
    EXPECT_LT(glm::distance(dropped->transform().position(), Vec3(3, 0, 4)), 1e-4f);

    // Created inactive so that its place and component are set before it wakes.
    GameObject* corpse = world.createObject("Corpse", nullptr, false);
    corpse->transform().setPosition({-4, 0, 9});
    corpse->addComponent<RewardOnDeath>();
    corpse->setActive(true);
    corpse->sendMessage("GiveReward");
    EXPECT_EQ(rewards, 2);

    // The fixture keeps this count across calls, so it is cleared to count only the coins of the
    // call below.
    risingCoinsMade = 0;
    game().TriggerDeathParticleEffect(corpse->transform());
    EXPECT_TRUE(container().particleMoneyOnKill->getComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(risingCoinsMade, 1);
    Transform* effect = corpse->transform().find("DeathEffect");
    ASSERT_NE(effect, nullptr) << "made as the dead one's child";
    // The effect is destroyed later, which would leave the plain pointer dangling; the Ref can
    // still be asked.
    Ref<GameObject> made = &effect->gameObject();
    EXPECT_LT(glm::distance(effect->position(), corpse->transform().position()), 1e-4f);
    seconds(3.1f);
    EXPECT_FALSE(made);
}

} // namespace
