// What the weapon does with the view: the aim probe that picks the slow-motion bullet for the
// shot that would finish the level, the gun's angles, the scope driven by the mission screen's
// zoom slider, the flashlight, and the roll of the model after everything else has moved.
#include "weapons/WeaponBehavior.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/ui/Widgets.h"
#include "fps/BodyModel.h"
#include "fps/BodyPartReceiver.h"
#include "fps/CamAndWeapAnims.h"
#include "fps/DamageReceiver.h"
#include "fps/GameLayers.h"
#include "fps/LookControl.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerVitals.h"
#include "fps/PlayerWalker.h"
#include "fps/SightsControl.h"
#include "fps/TargetRegistry.h"
#include "fps/WeaponPivotControl.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"
#include "weapons/CountedTargets.h"
#include "weapons/KitSignals.h"
#include "weapons/WeaponInternals.h"
#include "weapons/WeaponPoolSlots.h"

namespace rl {

using namespace weaponInternals;

namespace {

// Share of the distance between camera and player that the probe skips before it starts.
constexpr float ProbeStartShare = 0.9f;
constexpr float ProbeLength = 1000.0f;
// Every layer but the player's own, so a third-person view does not probe the player.
constexpr std::uint32_t ProbeLayers = GameMask::NotThePlayer;
constexpr float SlowMotionMinimumDistance = 10.0f;
constexpr float GunAngleSmoothing = 0.14f;
// How long the slider must be off its minimum before the scope replaces the gun model.
constexpr float ScopeDelaySeconds = 0.5f;
constexpr float RollSmoothing = 0.1f;
constexpr float StrafeBlendSpeed = 7.0f;
// Units per second, so a zoomed model creeps back to its place without a visible jump.
constexpr float ZoomedMeshReturnSpeed = 0.05f;
const Vec3 ThirdPersonLightOffset{0.5f, 0.5f, -1.2f}; // right, up, forward of the body

} // namespace

// ---- the aim probe ----

void WeaponBehavior::probeAim() {
    // Looks along the camera's forward and sets projectilePoolIndex: FinalShotBullet for a distant
    // hit that would finish the level, 0 for other kinds of object. It must run before Fire in the
    // same frame.
    const Transform* camera = mainCamTransform.get();
    const GameObject* player = playerObj.get();
    if (!camera || !player) return;
    const float behind = math::distance(player->transform().position(), camera->position());
    // With the camera 4 units behind the player, the ray begins 3.6 units ahead of it, which skips
    // what lies between the two.
    const Vec3 from = camera->position() + camera->forward() * ProbeStartShare * behind;
    // The same ray from a still camera at a still world meets the same thing: headless, where a
    // standing player's probe is the same frame after frame, it is not cast again.
    const auto hit = aimProbe_.raycast(world(), from, camera->forward(), ProbeLength, ProbeLayers);
    // A miss stores an empty hit, so hit3 does not keep an old target.
    hit3 = hit.value_or(RaycastHit{});
    if (!hit || !hit->collider) return;
    GameObject& struck = hit->collider->gameObject();
    if (!struck.compareTag("AnimalHit")) {
        projectilePoolIndex = 0;
        return;
    }
    if (GameStateHandler* state = GameStateHandler::InstanceOrReport())
        state->targetPositionForBullet = hit->point;
    // Goes on only when one kill is left: with 5 to kill, animalsKilled must be exactly 4.
    if (GlobalConstant::animalsKilled != GlobalConstant::totalAnimalsToKill - 1) return;
    const auto* part = struck.getComponent<BodyPartReceiver>();
    if (!part || !isLethalLastKill(*part)) return;
    const int bodyPart = static_cast<int>(part->bodyPart);
    const float away = math::distance(struck.transform().position(), transform().position());
    // The slow-motion bullet needs both a level-ending hit and a target more than 10 units from
    // the weapon.
    if (CheckCondition(bodyPart) == ActionType::LevelCompleted &&
        away > SlowMotionMinimumDistance) {
        targetRoot = hit->rigidbody; // the character's root body, which its parts move with
        projectilePoolIndex = WeaponPool::FinalShotBullet;
    } else {
        projectilePoolIndex = 0;
    }
}

// True if one hit on this part would kill and the target counts towards the goal. A missing brain,
// receiver or target service gives false.
bool WeaponBehavior::isLethalLastKill(const BodyPartReceiver& part) const {
    const NpcBrain* soldier = part.AIComponent.get();
    const DamageReceiver* receiver =
        soldier ? soldier->gameObject().getComponent<DamageReceiver>() : nullptr;
    if (!receiver) return false;
    const auto* counted = world().services.find<CountedTargets>();
    // The part's multiplier scales the weapon's damage: a damage of 40 on a part with multiplier 2
    // is lethal up to 80 hit points.
    return receiver->hitPoints <= part.damageMultiplier * static_cast<float>(damage) && counted &&
           counted->isCounted(*soldier);
}

// ---- the gun's angles ----

void WeaponBehavior::smoothGunAngles() {
    // Each axis eases towards its target, and its speed is kept in gunAngleVel between frames;
    // resetting that would make the motion jerk. The pivot animation adds to the yaw target only.
    // The angle form of the damping takes the short way round past 360 degrees.
    const float dt = world().clock.deltaTime;
    if (unarmed || dt <= 0.0f) return;
    const WeaponPivotControl* pivot = WeaponPivotComponent.get();
    const float pivotYaw = pivot ? pivot->animOffset.y : 0.0f;
    gunAngles.x =
        math::smoothDampAngle(gunAngles.x, gunAnglesTarget.x, gunAngleVel.x, GunAngleSmoothing, dt);
    gunAngles.y = math::smoothDampAngle(gunAngles.y, gunAnglesTarget.y + pivotYaw, gunAngleVel.y,
                                        GunAngleSmoothing, dt);
    gunAngles.z =
        math::smoothDampAngle(gunAngles.z, gunAnglesTarget.z, gunAngleVel.z, GunAngleSmoothing, dt);
    transform().setLocalEulerAngles(gunAngles);
}

// ---- the scope ----

void WeaponBehavior::driveScope() {
    // The slider at its minimum means not zoomed. Both branches run on each frame, so the model,
    // the scope flag and the zoom input always follow the slider.
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    const Slider* slider = container ? container->ui.zoomSlider.get() : nullptr;
    if (!slider) return;
    const bool zooming = slider->value() > slider->minValue;
    PlayerInput* input = InputComponent.get();
    if (zooming) {
        // The slider runs opposite to the field of view: with a maximum of 60, a value of 45 gives
        // 15, so pushing it up narrows the view.
        zoomFOV = slider->maxValue - slider->value();
        if (SightsControl* sights = IronsightsComponent.get()) sights->zoomFOV = zoomFOV;
        zoomDely -= world().clock.deltaTime;
        // The scope waits for the delay to run out and gives way to the gun model during a reload,
        // so that the reload can be seen.
        const bool showScope = zoomDely <= 0.0f && !isReloadInProgress();
        isScopeShow = showScope;
        if (showScope) isReloading = false;
        showScopeModel(!showScope);
        if (input) input->holdZoomForScope(true);
    } else {
        isScopeShow = false;
        // Refilled whenever the slider is at its minimum, so each new zoom waits the full delay.
        zoomDely = ScopeDelaySeconds;
        showScopeModel(true);
        if (input) input->holdZoomForScope(false);
    }
    // The panel does not wait for zoomDely: it opens as soon as zooming starts and closes during a
    // reload.
    setObjectActive(container->ui.zoomScopePanel, zooming && !isReloadInProgress());
}

void WeaponBehavior::showScopeModel(bool on) {
    setObjectActive(sniperModel, on);
    setObjectActive(sniperhands, on);
}

// ---- the flashlight ----

void WeaponBehavior::aimFlashlight() {
    if (!useLight) return;
    if (Light* light = spot.get()) {
        Transform& beam = light->transform();
        const BodyModel* body = PlayerCharacterComponent.get();
        const Transform* camera = mainCamTransform.get();
        // In third person without zoom, the beam starts beside the body and follows its rotation.
        // In the other cases it starts at the camera and takes its direction from lightBaseObj.
        if (thirdPerson() && !zoomed() && body) {
            const Transform& b = body->transform();
            beam.setPositionAndRotation(b.position() + b.forward() * ThirdPersonLightOffset.z +
                                            b.up() * ThirdPersonLightOffset.y +
                                            b.right() * ThirdPersonLightOffset.x,
                                        b.rotation());
        } else if (camera && lightBaseObj) {
            Quat facing = lightBaseObj->rotation();
            // A half turn about the up axis, for a light base that faces backwards.
            if (flipLightFacing) facing = facing * math::angleAxis(180.0f, math::Up);
            beam.setPositionAndRotation(camera->position(), facing);
        }
    }
    const PlayerInput* input = InputComponent.get();
    if (!input) return;
    // With useZoomSwitch, the zoom key works the light too. Only the press counts, so holding the
    // key does not make it flicker.
    if (input->pressed(InputSignal::Flashlight) ||
        (useZoomSwitch && input->pressed(InputSignal::Zoom))) {
        if (AudioSource* other = otherfx.get(); other && noammoSnd)
            other->playOneShot(noammoSnd, 1.0f);
        lightOn = !lightOn;
        applyFlashlight(lightOn);
    }
}

// ---- the roll of the model ----

void WeaponBehavior::lateUpdate() {
    // Adds up the roll from all its sources and hands it to rollModel. Skipped while time stands
    // still, so neither the damping nor the strafe blend sees a zero step.
    const Clock& clock = world().clock;
    if (clock.timeScale <= 0.0f || clock.deltaTime <= 0.0f) return;
    const float dt = clock.deltaTime;
    weapRollAmt = targetRoll();
    weapRollAmtSmoothed =
        math::smoothDampAngle(weapRollAmtSmoothed, weapRollAmt, rollAngleVel, RollSmoothing, dt);
    const PlayerWalker* walker = FPSWalkerComponent.get();
    strafeSmoothed =
        math::lerp(strafeSmoothed, walker ? walker->inputX : 0.0f, dt * StrafeBlendSpeed);
    const SightsControl* sights = IronsightsComponent.get();
    const WeaponPivotControl* pivot = WeaponPivotComponent.get();
    const CamAndWeapAnims* anims = CamAndWeapAnimsComponent.get();
    // Strafing is subtracted: a full strafe of 1 with a strafeRoll of 3 leans the model by -3
    // degrees. Parts whose component is missing add 0.
    rollRot = initialRollAngle + weapRollAmtSmoothed +
              (sights ? sights->sideSway * rollSwayAmt : 0.0f) +
              (pivot ? pivot->animOffset.z : 0.0f) - strafeSmoothed * strafeRoll -
              (anims && sights ? anims->weapAngleAnim.z * sights->bobAngleAmount.z : 0.0f);
    rollModel(dt);
}

// The gun is held level until fireRate has passed since the last shot. After that, a backstab
// chance takes precedence over the block pose.
float WeaponBehavior::targetRoll() const {
    if (now() < shootStartTime + fireRate) return 0.0f;
    const bool backstab = kitSignals::backstabChance(FPSPlayerComponent.get());
    if (zoomIsBlock && zoomed()) return backstab ? backstabRoll : blockRoll;
    return backstab ? backstabRoll : 0.0f;
}

void WeaponBehavior::rollModel(float dt) {
    GameObject* mesh = weaponMesh.get();
    if (!mesh) return;
    Transform& model = mesh->transform();
    // The signed short way from the present roll to the wanted one: from 350 to 10 degrees it is
    // 20, not -340.
    rollNeutralAngle = math::deltaAngle(model.localEulerAngles().z, rollRot);
    // Turning about the muzzle also shifts the model's position, so a zoomed weapon is eased back
    // to where its mesh began. Weapons that block with zoom are left out.
    if (zoomed() && !zoomIsBlock)
        model.setLocalPosition(math::moveTowards(model.localPosition(), weaponMeshInitalPos,
                                                 dt * ZoomedMeshReturnSpeed));
    const Transform* pivot = muzzleFlash ? muzzleFlash.get() : shotOrigin.get();
    if (!pivot) return;
    // Turned about the muzzle, so the barrel stays put while the model rolls.
    const Vec3 around = pivot->position();
    // Position and rotation get the same turn, so the model keeps its distance from the muzzle.
    // Turning the rotation alone would swing the barrel away from that point.
    const Quat turn = math::angleAxis(rollNeutralAngle, model.forward());
    model.setPositionAndRotation(around + turn * (model.position() - around),
                                 turn * model.rotation());
}

} // namespace rl
