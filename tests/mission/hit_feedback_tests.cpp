/*
 * Checks the two answers to a hit: an arrow turned towards the attacker and a marker on the HUD. A
 * hit itself only records the attacker or raises a flag, and the next frame turns the arrow or
 * makes the marker, so the checks come after a step. The fixture uses a bare World without a
 * mission scene and wires the indicator to a player and an arrow that starts hidden. Vitals and
 * markers are added only by the tests that need them.
 */
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "fps/PlayerVitals.h"
#include "mission/DestroyScorePoint.h"
#include "mission/HitPointShowController.h"
#include "mission/IndicatorDamage.h"
#include "mission/PlayerVitalsHooks.h"

using namespace rl;

namespace {

constexpr float Frame = 1.0f / 60.0f;

struct HitFeedbackTest : ::testing::Test {
    // Declared first because the objects below are created from it, and members are initialised in
    // declaration order.
    World world;
    GameObject* player = world.createObject("Player");
    GameObject* attacker = world.createObject("Attacker");
    GameObject* arrow = world.createObject("Arrow", nullptr, false);
    IndicatorDamage* indicator = nullptr;

    HitFeedbackTest() {
        // GlobalConstant is static and outlives a test; isHited left raised by an earlier one
        // would make a marker nobody asked for.
        GlobalConstant::restoreStartValues();
        GameObject* canvas = world.createObject("IndicationCanvas");
        indicator = canvas->addComponent<IndicatorDamage>();
        indicator->indicator = arrow;
        indicator->player = player;
    }
    void step(int frames = 1) { world.runFrames(frames, Frame); }
    void seconds(float s) { step(static_cast<int>(s / Frame + 0.5f)); }
    void place(GameObject& object, const Vec3& position, float heading) {
        object.transform().setPosition(position);
        object.transform().setEulerAngles({0, heading, 0});
    }
};

TEST_F(HitFeedbackTest, HitAngleFromThePlayersFacingToTheAttacker) {
    struct Case {
        const char* name;
        float playerHeading;
        Vec3 attackerAt;
        float attackerHeading;
        // False measures towards the attacker's position. True takes the reverse of the attacker's
        // facing instead: one standing on the right but facing +z gives 180, as if the hit came
        // from behind, where its position would give 90.
        bool useDirection;
        float want;
    };
    // Angles are signed, with right positive and height ignored. A player turned to heading 90
    // faces +x, so its right-hand side is -z and an attacker at z = -5 gives 90.
    const Case cases[] = {
        {"ahead", 0, {0, 0, 5}, 180, false, 0},
        {"behind", 0, {0, 0, -5}, 0, false, 180},
        {"right", 0, {5, 0, 0}, 0, false, 90},
        {"left", 0, {-5, 0, 0}, 0, false, -90},
        {"ahead and higher up", 0, {0, 8, 5}, 0, false, 0},
        {"right of a player facing +x", 90, {0, 0, -5}, 0, false, 90},
        {"facing the player from the left", 0, {-5, 0, 0}, 90, true, -90},
        {"from the right, facing along +z", 0, {5, 0, 0}, 0, true, 180},
    };
    for (const Case& c : cases) {
        place(*player, {0, 0, 0}, c.playerHeading);
        place(*attacker, c.attackerAt, c.attackerHeading);
        indicator->useDirection = c.useDirection;
        indicator->indicatorArrow(attacker->transform());
        step();
        EXPECT_NEAR(indicator->angle, c.want, 1e-3f) << c.name;
        // The arrow turns the opposite way round z, and its angle is read back within 0 to 360: 90
        // becomes 270, -90 becomes 90, and fmod brings 360 back to 0.
        EXPECT_NEAR(arrow->transform().localEulerAngles().z, std::fmod(360.0f - c.want, 360.0f),
                    1e-2f)
            << c.name;
    }
}

TEST_F(HitFeedbackTest, TheArrowShowsTheFrameAfterAHitForTwoSecondsAndFollowsANewAttacker) {
    step();
    EXPECT_FLOAT_EQ(arrow->transform().localEulerAngles().z, 0.0f) << "no attacker recorded yet";
    place(*attacker, {5, 0, 0}, 0);
    ASSERT_EQ(IndicatorDamage::instance(), indicator);
    IndicatorDamage::instance()->indicatorArrow(attacker->transform());
    EXPECT_FALSE(arrow->activeSelf());
    step();
    EXPECT_TRUE(arrow->activeSelf());
    seconds(1.5f);
    GameObject* second = world.createObject("SecondAttacker");
    place(*second, {-5, 0, 0}, 0);
    indicator->indicatorArrow(second->transform());
    step();
    EXPECT_NEAR(indicator->angle, -90.0f, 1e-3f) << "retargeted at once";
    // By now 128 frames (2.13 s) have passed since the first hit but only 37 since the second. The
    // arrow going out shows that a new hit changes the target without extending the time.
    seconds(0.6f);
    EXPECT_FALSE(arrow->activeSelf()) << "the first hit's 2 s are over";
}

// The player's vitals point the arrow at whoever hurt it, only for a hit it survives.
TEST_F(HitFeedbackTest, ASurvivedHitFromAnAttackerPointsTheArrowAtIt) {
    auto* vitals = player->addComponent<PlayerVitals>();
    player->addComponent<PlayerVitalsHooks>();
    place(*attacker, {5, 0, 0}, 0);
    vitals->ApplyDamage(10.0f); // a fall: nobody to point at
    step();
    EXPECT_FALSE(arrow->activeSelf());

    vitals->ApplyDamage(10.0f, &attacker->transform());
    step();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_NEAR(indicator->angle, 90.0f, 1e-3f);

    // Lets the arrow of the survived hit run out, so that an arrow seen after the fatal hit could
    // only come from that hit.
    seconds(2.5f);
    ASSERT_FALSE(arrow->activeSelf());
    // Damage equal to the remaining hit points is already enough to kill.
    vitals->ApplyDamage(vitals->hitPoints, &attacker->transform()); // fatal
    step();
    EXPECT_TRUE(vitals->isDead());
    EXPECT_FALSE(arrow->activeSelf()) << "a fatal hit shows no arrow";
}

TEST_F(HitFeedbackTest, OneHitMarkerPerFrameWhateverTheNumberOfHits) {
    GameObject* hud = world.createObject("Hud");
    GameObject* at = world.createObject("MarkerPoint");
    auto* markers = world.createObject("HitMarkers")->addComponent<HitPointShowController>();
    markers->parent = hud;
    markers->genPos = at;
    int made[2] = {0, 0};
    for (int kind = 0; kind < 2; ++kind)
        markers->hitPointPrefeb.push_back([&made, kind](World& w, const Spawn& spawn) {
            ++made[kind];
            GameObject* marker = beginPrefab(w, spawn, "Marker");
            marker->addComponent<DestroyScorePoint>();
            return finishPrefab(marker);
        });
    // The flag holds no count, so hits that arrive before the next frame merge into one marker.
    GlobalConstant::isHited = true;
    GlobalConstant::isHited = true; // a second hit before the frame
    step();
    EXPECT_EQ(made[0] + made[1], 1);
    EXPECT_FALSE(GlobalConstant::isHited);
    ASSERT_TRUE(markers->tempObj);
    EXPECT_EQ(markers->tempObj->transform().parent(), &hud->transform());
    // tempObj moves on to each newer marker, so the first one needs its own Ref, which turns false
    // once the object is gone.
    Ref<GameObject> first = markers->tempObj;
    step();
    EXPECT_EQ(made[0] + made[1], 1) << "no hit, no marker";
    for (int i = 0; i < 100; ++i) {
        GlobalConstant::isHited = true;
        step();
    }
    EXPECT_GT(made[0], 0) << "every template can be picked";
    EXPECT_GT(made[1], 0) << "the last one too";
    // Since the first marker appeared, 1 + 100 + 90 = 191 frames have run, about 3.18 s.
    seconds(1.5f);
    EXPECT_FALSE(first) << "a marker removes itself 3 s after it appears";
}

} // namespace
