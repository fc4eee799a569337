#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "fps/DamageReceiver.h"
#include "fps/HealthBarWidget.h"
#include "fps/LookControl.h"
#include "fps/PlayConditions.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerKit.h"
#include "fps/PlayerVitals.h"
#include "fps/TouchControls.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "state/MissionKitHooks.h"
#include "tests/support/PlayerOnFloor.h"

using namespace rl;

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr float GameSensitivity = 7.0f;

// What the kit did while the shared mission state said: briefing up, then paused.
struct Seen {
    bool fireHeldDuringBriefing;
    float lookSensitivity;
    bool lastBulletReset;
    bool pointerKeptWhilePaused;
    bool nearToDie;
    bool characterHit;
    bool bodyPartRecorded;

    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{fire held " << s.fireHeldDuringBriefing << ", sensitivity " << s.lookSensitivity
               << ", last bullet reset " << s.lastBulletReset << ", pointer kept "
               << s.pointerKeptWhilePaused << ", near to die " << s.nearToDie << ", character hit "
               << s.characterHit << ", body part " << s.bodyPartRecorded << "}";
}

// A player on a floor, and a character with a health bar, run through the same moments with
// and without the mission's hooks on the world.
Seen playThrough(bool withMissionHooks) {
    GlobalConstant::restoreStartValues(); // the briefing is up from the start
    GlobalConstant::senstivity = GameSensitivity;
    GlobalConstant::isLastBullet = true;
    Input::reset();
    Seen seen{};
    World world;
    // The mission's state lives either way; only the hooks tell it.
    world.createObject("GameStateHandler")->addComponent<GameStateHandler>();
    if (withMissionHooks) installMissionKitHooks(world);
    PlayerKit kit = test::buildPlayerOnFloor(world);
    PlayerInput::setSignal(InputSignal::Fire, true);
    world.runFrames(1, Frame);
    seen.fireHeldDuringBriefing = kit.input->fireHold;
    seen.lookSensitivity = kit.look->senstivity;
    seen.lastBulletReset = !GlobalConstant::isLastBullet;

    GlobalConstant::isObjectivePannel = false;
    GlobalConstant::isPause = true;
    kit.camera->addComponent<PointerCapture>();
    Input::setRelativeMouseMode(true);
    world.runFrames(1, Frame);
    seen.pointerKeptWhilePaused = Input::relativeMouseMode();
    Input::setRelativeMouseMode(false);

    kit.vitals->ApplyDamage(kit.vitals->maximumHitPoints - kit.vitals->nearToDieHitPoints);
    seen.nearToDie = GlobalConstant::isNearToDie;

    GameObject* deer = world.createObject("Deer");
    deer->addComponent<HealthBarWidget>();
    auto* receiver = deer->addComponent<DamageReceiver>();
    receiver->ApplyDamageWithBodyPart(10.0f, {0, 0, 1}, {0, 0, 0}, BodyPart::HeartShot,
                                      &kit.player->transform(), true, false);
    seen.characterHit = GlobalConstant::isHited;
    const auto* handler = world.findObjectOfType<GameStateHandler>();
    seen.bodyPartRecorded = handler && handler->bodyPartHitted == BodyPart::HeartShot;
    PlayerInput::clearOverrides();
    return seen;
}

TEST(KitHooksTest, TheKitPlaysOnItsOwnAndFollowsTheMissionOnceItsHooksAreInstalled) {
    struct Case {
        const char* name;
        bool withMissionHooks;
        Seen expected;
    };
    const Case cases[] = {
        {"on its own: nothing blocks, the default sensitivity, nobody told",
         false,
         {true, PlayConditions::DefaultLookSensitivity, false, true, false, false, false}},
        {"with the mission: the briefing swallows fire, a pause frees the pointer, all told",
         true,
         {false, GameSensitivity, true, false, true, true, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playThrough(c.withMissionHooks), c.expected) << c.name;
    GlobalConstant::restoreStartValues();
}

// A player who never set the sensitivity looks the same with or without the mission.
TEST(KitHooksTest, TheKitsOwnSensitivityIsTheMissionsStartValue) {
    GlobalConstant::restoreStartValues();
    EXPECT_FLOAT_EQ(PlayConditions::DefaultLookSensitivity, GlobalConstant::senstivity);
}

// Held signals belong to the world they were held in: a new world starts with none held.
TEST(KitHooksTest, ASignalHeldInOneWorldIsNotHeldInTheNext) {
    {
        World first;
        PlayerKit kit = test::buildPlayerOnFloor(first);
        PlayerInput::setSignal(InputSignal::Fire, true);
        PlayerInput::setMoveOverride(Vec2(0.0f, 1.0f));
        first.runFrames(1, Frame);
        ASSERT_TRUE(kit.input->fireHold);
        ASSERT_EQ(kit.input->moveAxes, Vec2(0.0f, 1.0f));
    }
    World second;
    PlayerKit kit = test::buildPlayerOnFloor(second);
    second.runFrames(1, Frame);
    EXPECT_FALSE(kit.input->fireHold);
    EXPECT_EQ(kit.input->moveAxes, Vec2(0.0f));
}

} // namespace
