#pragma once
// The fixture with soldiers to aim at, and what the final shot needs around the weapon: the
// level's slow motion (a TimeManager and the game's answer that finds it), the soldiers' fall
// to it, the mission's answers to the kit and to a death (the level's win test on the shared
// counters, recording the success it starts), and the action camera rig with its follower.
// The level asks for two kills; the first is already counted, so the next lethal one from
// afar is the final shot.
#include <optional>

#include "TargetFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "fps/LookControl.h"
#include "mission/LevelController.h"
#include "mission/TimeManager.h"
#include "npc/FinalShotFall.h"
#include "npc/MissionProgress.h"
#include "state/MissionKitHooks.h"
#include "weapons/ActionCamerReady.h"
#include "weapons/ArrowObject.h"
#include "weapons/SmoothFollow.h"

namespace rl::test {

// The level's win test on the shared counters, as they stand.
class LevelOnItsCounters final : public MissionProgress {
public:
    int successes = 0;
    std::optional<ActionType> levelWinCondition(World&) override {
        return LevelController::CheckCondition(-1); // no kill added
    }
    bool startSuccessSequence(World&) override {
        ++successes;
        return true;
    }
    bool startFailureSequence(World&) override { return true; }
    bool rewardOnKill(World&, const Vec3&) override { return true; }
};

struct FinalShotFixture : TargetFixture {
    TimeManager* time = nullptr;
    LevelOnItsCounters* level = nullptr;
    ActionCamerReady* rig = nullptr;
    SmoothFollow* follow = nullptr;
    Camera* actionCamera = nullptr;
    GameObject* crosshair = nullptr;

    FinalShotFixture() {
        installMissionKitHooks(world);
        world.services.install<SlowMotion, TimeManagerSlowMotion>();
        world.services.install<FinalShotTarget, FinalShotFall>();
        level = &world.services.install<MissionProgress, LevelOnItsCounters>();
        time = world.createObject("TimeManager")->addComponent<TimeManager>();
        buildRig();
        GlobalConstant::totalAnimalsToKill = 2;
        GlobalConstant::animalsKilled = 1;
    }

    // A gun of `damage` in the hands, its view held where the test turns it.
    WeaponBehavior& armGunOf(float damage) {
        armGun([&](WeaponBehavior& g) {
            g.damage = static_cast<int>(damage);
            g.actionCamerReady = rig;
        });
        kit.look->setEnabled(false);
        return *gun;
    }
    // Aims at the part and fires one shot.
    void shootAt(const GameObject& aimed) {
        aimAt(aimed);
        pullTrigger();
    }
    ArrowObject* bullet() { return world.findObjectOfType<ArrowObject>(); }
    // Real seconds until `done` holds, or nothing after `limit`.
    template <class F> std::optional<float> secondsUntil(F done, float limit = 10.0f) {
        for (int frame = 0; frame * Frame <= limit; ++frame) {
            if (done()) return static_cast<float>(frame) * Frame;
            step();
        }
        return std::nullopt;
    }

private:
    void buildRig() {
        GameObject* camera = world.createObject("ActionCamera", nullptr, false);
        actionCamera = camera->addComponent<Camera>();
        actionCamera->depth = 2;
        follow = camera->addComponent<SmoothFollow>();
        follow->motionBlur = camera->addComponent<MotionBlur>();
        rig = world.createObject("ActionCamerReady")->addComponent<ActionCamerReady>();
        rig->smothfollow = follow;
        rig->startView = kit.camera;
        rig->activeObjectList.push_back(camera);
        crosshair = world.createObject("Crosshair");
        rig->deactiveObjectList.push_back(crosshair);
    }
};

} // namespace rl::test
