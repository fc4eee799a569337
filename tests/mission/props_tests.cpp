/*
 * Brings the player or other bodies into the mission's props and checks what each one sets off. A
 * prop made by triggerBox is given its component and values before setActive, so it wakes
 * complete. Objects are moved by setting their position and then running frames in which the
 * physics reports the entry; they must leave before a second entry can count. The props act on the
 * HUD, the mission state, the coin balance and the GameController, so the tests clear or read
 * those values beforehand and compare afterwards.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Rigidbody.h"
#include "fps/DamageReceiver.h"
#include "fps/NpcWeapon.h"
#include "mission/CoinsHandlers.h"
#include "mission/EdgeClimbTriggerActivate.h"
#include "mission/HeliGenObj.h"
#include "mission/Items.h"
#include "mission/MovedToPointFinished.h"
#include "mission/NextPointAfterKills.h"
#include "mission/ParachuteController.h"

using namespace rl;

namespace {

// Well clear of the props placed around x and z = 10, so moving here takes the player out of their
// triggers.
constexpr Vec3 Away{30, 0, 30};

struct PropsTest : test::PlayFixture {
    void SetUp() override {
        configureLevel = [](LevelController& level, GameObject&) { level.animalsTokill = 5; };
        startMission();
        // The panels start hidden, so one found active later was shown by the prop under test.
        for (const Ref<GameObject>& panel : {ui().watchVideoToGetRewardPanel, ui().coinsAddedPopUp,
                                             ui().zombieWaveComingWarningPanel})
            panel->setActive(false);
        movePlayer(Away);
    }
    // Returns a Ref because an item may destroy itself. The type is set before the item is
    // switched on, as the wait of a self-collecting item begins when it appears.
    Ref<GameObject> item(ItemType type, const Vec3& position) {
        GameObject* object = triggerBox("Item", position);
        object->addComponent<Items>()->itemType = type;
        object->setActive(true);
        return object;
    }
    int coins() { return GameData::readInt(GameData::Coins); }
    // A kinematic box that triggers see, tagged `tag`.
    GameObject* mover(const char* tag, const Vec3& position) {
        GameObject* object = world.createObject(tag);
        object->tag = tag;
        object->transform().setPosition(position);
        object->addComponent<BoxCollider>();
        // Kinematic keeps the box where the test puts it, while gravity would pull a dynamic one
        // out of place during the frames that follow.
        object->addComponent<Rigidbody>()->setKinematic(true);
        return object;
    }
};

TEST_F(PropsTest, HealthKitsAndMoneyPacksCollectThemselvesFiveSecondsAfterTheyAppear) {
    struct Case {
        ItemType type;
        int kitsAdded, coinsAdded, risingCoins;
        bool healthEffect;
    };
    const Case cases[] = {{ItemType::Health, 1, 0, 0, true},
                          {ItemType::MoneyPack, 0, 2000, 1, false}};
    for (const Case& c : cases) {
        const int kits = state().healthKitsAvailable, coinsBefore = coins();
        risingCoinsMade = 0;
        // Cleared in every round; the health round turns the effect on, and the money round has to
        // find it off.
        container().particleRewardOnHealthPickUp->setActive(false);
        Ref<GameObject> pickup =
            item(c.type, Away); // where the player stands: touching does nothing
        // 294 frames end just before the five seconds are up, and the 12 after them pass the mark
        // at 5.1 s.
        seconds(4.9f);
        EXPECT_EQ(state().healthKitsAvailable, kits) << int(c.type);
        EXPECT_EQ(coins(), coinsBefore) << int(c.type);
        seconds(0.2f);
        EXPECT_EQ(state().healthKitsAvailable, kits + c.kitsAdded) << int(c.type);
        EXPECT_EQ(ui().healthkitCountText->text, std::to_string(kits + c.kitsAdded)) << int(c.type);
        EXPECT_EQ(coins(), coinsBefore + c.coinsAdded) << int(c.type);
        EXPECT_EQ(ui().coinsText->text, std::to_string(coinsBefore + c.coinsAdded)) << int(c.type);
        EXPECT_EQ(risingCoinsMade, c.risingCoins) << int(c.type);
        EXPECT_EQ(container().particleRewardOnHealthPickUp->activeSelf(), c.healthEffect)
            << int(c.type);
        EXPECT_EQ(container().pickUpAudioSource->lastPlayedClip(),
                  container().templatesContainer->healthPickupAudioClip);
        EXPECT_TRUE(pickup) << "still there for a moment";
        // The reward comes at about 5 s, the item is still there at 5.1 s and must be gone by 5.45
        // s. Reward and removal are separate steps.
        seconds(0.35f);
        EXPECT_FALSE(pickup) << int(c.type);
        // Longer than another full wait, so a second collection would have shown up in the totals
        // by now.
        seconds(6);
        EXPECT_EQ(state().healthKitsAvailable, kits + c.kitsAdded) << "collected once";
        EXPECT_EQ(coins(), coinsBefore + c.coinsAdded) << "collected once";
    }
}

TEST_F(PropsTest, TheRisingCoinsAreACopyUnderTheSameParentThatGoesAfterTwoSeconds) {
    game().MoveMoneyUpward();
    EXPECT_EQ(risingCoinsMade, 1);
    std::vector<GameObject*> copies;
    // The hidden original hangs under the same parent with the same name, so only the active state
    // tells the copy apart.
    for (Transform* child : player().transform().children())
        if (child->gameObject().name == "RisingCoins" && child->gameObject().activeSelf())
            copies.push_back(&child->gameObject());
    ASSERT_EQ(copies.size(), 1u) << "the original stays hidden";
    Ref<GameObject> copy = copies.front();
    EXPECT_LT(glm::distance(copy->transform().position(),
                            container().particleMoneyUpwords->transform().position()),
              1e-4f);
    seconds(1.9f);
    EXPECT_TRUE(copy);
    // 114 + 12 = 126 frames, or 2.1 s, which is just past the copy's two seconds.
    seconds(0.2f);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(container().particleMoneyUpwords) << "the original is kept for the next copy";
}

TEST_F(PropsTest, ABriefcasePaysWhenThePlayerWalksIntoIt) {
    const int before = coins();
    Ref<GameObject> briefcase = item(ItemType::MoneyBriefcase, {10, 0.5f, 10});
    // Longer than the five seconds after which health kits and money packs collect themselves, so
    // a timed pickup would have paid by now.
    seconds(6);
    EXPECT_EQ(coins(), before) << "a briefcase waits to be touched";
    movePlayer({10, 0, 10});
    EXPECT_EQ(coins(), before + 5000);
    EXPECT_TRUE(container().particleRewardOnMoneyBriefcasePickUp->activeSelf());
    seconds(0.4f);
    EXPECT_FALSE(briefcase);
}

TEST_F(PropsTest, AVideoItemOffersItsVideoEveryTimeThePlayerWalksIntoIt) {
    Ref<GameObject> video = item(ItemType::ShowRewardedVideo, {10, 0.5f, 10});
    // Each visit has to end outside the item, because a player who stays in the trigger gives no
    // new entry. Declining sets the time scale back to 1 before the player moves away.
    for (int visit = 0; visit < 3; ++visit) {
        movePlayer({10, 0, 10});
        EXPECT_TRUE(ui().watchVideoToGetRewardPanel->activeSelf()) << visit;
        EXPECT_FALSE(ui().playerControlsPanel->activeSelf()) << visit;
        EXPECT_FLOAT_EQ(world.clock.timeScale, 0.0f) << visit;
        // The item is remembered when it is touched, so the answer to the offer can be tied to the
        // item that made it.
        EXPECT_EQ(container().lastMoneyBriefCaseCollided.get(), video.get());
        game().BtnClick("btnNotNowRewarded");
        EXPECT_FALSE(ui().watchVideoToGetRewardPanel->activeSelf());
        EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
        movePlayer(Away);
    }
    EXPECT_TRUE(video) << "the item stays";
}

TEST_F(PropsTest, TheHelicopterSpawnerCountsForAllItsEntriesTogether) {
    GameObject* spawner = triggerBox("HeliSpawner", {0, 20, 0});
    spawner->getComponent<BoxCollider>()->setSize({6, 6, 6});
    auto* heliGen = spawner->addComponent<HeliGenObj>();
    // Counted per entry, since the sum alone would not show which of the two made the object.
    int made[2] = {0, 0};
    for (int entry = 0; entry < 2; ++entry) {
        GameObject* at = world.createObject("SpawnPoint");
        at->transform().setPosition({3.0f * entry, 0, -20});
        heliGen->ObjectActive.push_back({[&made, entry](World& w, const Spawn& spawn) {
                                             ++made[entry];
                                             return finishPrefab(
                                                 beginPrefab(w, spawn, "Paratrooper"));
                                         },
                                         at, 2 - entry});
    }
    spawner->setActive(true);
    // The crate passes through the same trigger with a different tag, and does so before the
    // helicopter so that its zero count cannot be mixed up with a later spawn.
    GameObject* crate = mover("Crate", {0, 40, 0});
    GameObject* heli = mover("heli", {0, 40, 0});
    crate->transform().setPosition({0, 20, 0});
    step(3);
    EXPECT_EQ(made[0] + made[1], 0) << "only helicopters";
    crate->transform().setPosition({0, 40, 0});

    // The entries allow 2 and 1 objects but share one count. Pass 0: 0 is below 2, so the first
    // entry spawns and the count becomes 1, which is not below the second entry's 1. Pass 1: 1 is
    // below 2, so the first spawns again and the count is 2. From then on neither entry has room,
    // and the first stays at 2.
    const int wantFirst[] = {1, 2, 2, 2};
    for (int pass = 0; pass < 4; ++pass) {
        heli->transform().setPosition({0, 20, 0});
        step(3);
        // Lifted out of the box, which reaches only 3 units up from y = 20, so that the next pass
        // is a new entry.
        heli->transform().setPosition({0, 40, 0});
        step(3);
        EXPECT_EQ(made[0], wantFirst[pass]) << "pass " << pass;
        EXPECT_EQ(made[1], 0) << "pass " << pass
                              << ": the shared count is never below 1 at the second entry";
    }
    EXPECT_EQ(heliGen->genObjectCount, 2);
    GameObject* spawned = world.find("Paratrooper");
    ASSERT_NE(spawned, nullptr);
    // The first entry's point lies at x = 3 * 0, so the object has to appear at its own entry's
    // place and not at the spawner.
    EXPECT_LT(glm::distance(spawned->transform().position(), Vec3(0, 0, -20)), 1e-4f);
}

TEST_F(PropsTest, TheEndOfAWalkGivesTheControlsBackSwitchesTheNextPartOnAndWarnsOfAWave) {
    Ref<GameObject> nextPart = world.createObject("NextPart", nullptr, false);
    Ref<GameObject> firstPart = world.createObject("FirstPart");
    GameObject* finish = triggerBox("WalkEnd", {10, 0.5f, 10});
    auto* end = finish->addComponent<MovedToPointFinished>();
    end->objectsToActivate = {nextPart};
    end->objectsToDeactivate = {firstPart};
    finish->setActive(true);
    // The walk has to be under way first: it hides the controls and adds the NavAgent, and the end
    // of the walk must undo both.
    game().MoveToNextPoint();
    EXPECT_TRUE(state().movedToNextPointFlag);
    EXPECT_FALSE(ui().playerControlsPanel->activeSelf());
    ASSERT_NE(player().getComponent<NavAgent>(), nullptr);

    // Puts the player straight onto the end point, so the test does not depend on the path the
    // agent would take.
    movePlayer({10, 0, 10});
    EXPECT_TRUE(end->movedToPointFinishedFlag);
    EXPECT_TRUE(ui().playerControlsPanel->activeSelf());
    EXPECT_EQ(player().getComponent<NavAgent>(), nullptr) << "the walk stopped";
    // With its collider off, the end point cannot fire again and repeat the switch or the warning.
    EXPECT_FALSE(finish->getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(nextPart->activeSelf());
    EXPECT_FALSE(firstPart->activeSelf());
    EXPECT_TRUE(ui().zombieWaveComingWarningPanel->activeSelf());
    seconds(2.1f);
    EXPECT_FALSE(ui().zombieWaveComingWarningPanel->activeSelf());
}

TEST_F(PropsTest, TheFirstPartsKillsSendThePlayerWalkingOnce) {
    // The walk starts when the count reaches this number: 1 kill does nothing, and 2 sends the
    // player off on the next frame.
    world.createObject("FirstPart")->addComponent<NextPointAfterKills>()->kills = 2;
    GlobalConstant::animalsKilled = 1;
    step(3);
    EXPECT_FALSE(state().movedToNextPointFlag);
    GlobalConstant::animalsKilled = 2;
    step();
    EXPECT_TRUE(state().movedToNextPointFlag);
    ASSERT_NE(player().getComponent<NavAgent>(), nullptr);
    // The kill count still meets the condition after the stop, so a component that kept no memory
    // of having fired would add a new agent within these frames.
    game().StopMove();
    step(3);
    EXPECT_EQ(player().getComponent<NavAgent>(), nullptr) << "sent once";
}

TEST_F(PropsTest, ACoinBoxRaisesThePopUpAndGoesWithoutPaying) {
    const int before = coins();
    GameObject* box = triggerBox("CoinBox", {10, 0.5f, 10});
    // The chest is a separate child, so its removal can be checked on its own.
    Ref<GameObject> chest = world.createObject("Chest", &box->transform());
    box->addComponent<CoinsHandlers>()->Chest = chest;
    box->setActive(true);
    movePlayer({10, 0, 10});
    EXPECT_FALSE(chest);
    EXPECT_TRUE(ui().coinsAddedPopUp->activeSelf());
    // The box raises this flag and the controller answers with the pop-up and lowers it, all
    // within the frames that movePlayer runs.
    EXPECT_FALSE(GlobalConstant::coinsBoxTrigger) << "the controller took it";
    EXPECT_EQ(coins(), before);
    // Called by hand in place of the animation event that closes the pop-up.
    game().AnimEventCoinsSplash();
    EXPECT_FALSE(ui().coinsAddedPopUp->activeSelf());
}

TEST_F(PropsTest, AParatrooperBecomesASoldierWhenItsParachuteTouchesTheGround) {
    // Gathers Refs rather than pointers, because a landing destroys the rig and the parachute
    // while the checks still ask about them.
    struct Rig {
        Ref<GameObject> rig, parachute, soldier;
        Ref<DamageReceiver> damage;
        Ref<NpcWeapon> weapon;
    };
    auto drop = [this](const Vec3& at) {
        // Built inactive so that the landing component has all its references before any part of
        // the rig wakes.
        GameObject* root = world.createObject("ParachuteRig", nullptr, false);
        root->transform().setPosition(at);
        auto* box = root->addComponent<BoxCollider>();
        auto* body = root->addComponent<Rigidbody>();
        GameObject* parachute = world.createObject("Parachute", &root->transform());
        GameObject* soldier = world.createObject("Soldier", &root->transform());
        auto* damage = soldier->addComponent<DamageReceiver>();
        auto* weapon = soldier->addComponent<NpcWeapon>();
        // The soldier can neither take damage nor shoot while it hangs in the air; the landing
        // switches both on.
        damage->setEnabled(false);
        weapon->setEnabled(false);
        auto* landing = root->addComponent<ParachuteController>();
        landing->rigidBody = body;
        landing->collider = box;
        landing->parachute = parachute;
        landing->characterDamage = damage;
        landing->npcAttack = weapon;
        landing->Enemy = soldier;
        root->setActive(true);
        return Rig{root, parachute, soldier, damage, weapon};
    };
    GameObject* roof = world.createObject("Roof");
    roof->transform().setPosition({-20, 1, -20});
    roof->addComponent<BoxCollider>()->setSize({4, 2, 4});
    CapturingSink log;
    // The roof is centred at y = 1 and is 2 high, so its top is at 2 and this rig starts 2 units
    // above it. The other rig falls beside the roof, to the ground.
    Rig onRoof = drop({-20, 4, -20});
    Rig onGround = drop({-30, 2, -30});
    seconds(2);

    EXPECT_TRUE(log.contains(LogLevel::Info, "isCollison"));
    EXPECT_TRUE(onRoof.rig) << "a roof is not the ground";
    EXPECT_FALSE(onRoof.damage->enabled());

    EXPECT_FALSE(onGround.rig);
    EXPECT_FALSE(onGround.parachute);
    ASSERT_TRUE(onGround.soldier) << "the soldier stays";
    // The soldier has to be detached before the rig is destroyed, since children go with their
    // parent.
    EXPECT_EQ(onGround.soldier->transform().parent(), nullptr);
    EXPECT_TRUE(onGround.damage->enabled());
    EXPECT_TRUE(onGround.weapon->enabled());
}

TEST_F(PropsTest, AnEdgeClimbTriggerSwitchesItsTriggerOnWhenAnythingEnters) {
    GameObject* next = triggerBox("ClimbTrigger", {0, 10, 0});
    auto* nextTrigger = next->getComponent<BoxCollider>();
    // Only the collider is off while its object is active, so the check below depends on the
    // collider alone.
    nextTrigger->setEnabled(false);
    next->setActive(true);
    GameObject* first = triggerBox("EdgeTrigger", {20, 10, 20});
    first->addComponent<EdgeClimbTriggerActivate>()->triggerToActivate = nextTrigger;
    first->setActive(true);
    // A plain crate is enough, since this trigger looks at no tag, unlike the helicopter spawner.
    // It starts 20 units above, so the first check finds nothing inside.
    GameObject* crate = mover("Crate", {20, 30, 20});
    step(3);
    EXPECT_FALSE(nextTrigger->enabled());
    crate->transform().setPosition({20, 10, 20});
    step(3);
    EXPECT_TRUE(nextTrigger->enabled());
}

} // namespace
