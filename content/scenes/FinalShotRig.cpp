#include "content/scenes/FinalShotRig.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "mission/TimeManager.h"
#include "state/SceneObjectsContainer.h"
#include "weapons/ActionCamerReady.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/SmoothFollow.h"
#include "weapons/WeaponBehavior.h"

namespace rl {
namespace {

constexpr float ActionCameraDepth = 2.0f; // over the player's view and the briefing camera

SmoothFollow* buildActionCamera(World& world, SceneObjectsContainer& container) {
    GameObject* camera = world.createObject("ActionCamera", nullptr, false);
    auto* view = camera->addComponent<Camera>();
    view->depth = ActionCameraDepth;
    view->fieldOfView = 40.0f;
    view->nearClip = 0.02f; // it rides a hand's width behind the bullet
    auto* blur = camera->addComponent<MotionBlur>();
    blur->blurAmount = 0.55f;
    auto* follow = camera->addComponent<SmoothFollow>();
    follow->inputControl = container.inputControl;
    follow->motionBlur = blur;
    return follow;
}

// The player's view stays alive under the action camera (its look still answers, its weapon's
// shot still sounds); what would show in the action camera's picture goes: the weapons' models,
// the crosshair, the scope, the HUD and thermal vision.
void fillObjectLists(World& world, ActionCamerReady& rig, GameObject& actionCamera) {
    for (const char* overlay : {"Crosshair", "zoomScopePanel", "gamePlayHud", "ThermalVision"}) {
        if (GameObject* object = world.find(overlay, true))
            rig.deactiveObjectList.push_back(object);
        else
            Log::error(std::string("FinalShotRig: no ") + overlay + " on the mission screen");
    }
    rig.activeObjectList.push_back(&actionCamera);
}

} // namespace

void buildFinalShotRig(World& world, SceneObjectsContainer& container) {
    world.createObject("TimeManager")->addComponent<TimeManager>();
    SmoothFollow* follow = buildActionCamera(world, container);
    auto* rig = world.createObject("ActionCamerReady")->addComponent<ActionCamerReady>();
    rig->smothfollow = follow;
    if (container.player)
        if (Transform* eye = container.player->transform().find("MainCamera")) rig->startView = eye;
    fillObjectLists(world, *rig, follow->gameObject());
    if (PlayerWeapons* weapons = container.playerWeapons.get())
        for (const Ref<GameObject>& weapon : weapons->weaponOrder)
            if (auto* behaviour = weapon ? weapon->getComponent<WeaponBehavior>() : nullptr) {
                behaviour->actionCamerReady = rig;
                if (behaviour->weaponMesh) rig->deactiveObjectList.push_back(behaviour->weaponMesh);
            }
}

} // namespace rl
