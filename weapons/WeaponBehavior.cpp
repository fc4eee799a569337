/*
 * Sets a weapon up, raises it, reloads it and applies its recoil. onCreate() finds the player's
 * components through the camera rig and prepares ammunition and aiming; InitializeWeapon() renews
 * the references it needs and readies the weapon during a switch. Reloading runs as a sequence
 * that either fills the clip after one wait or chains itself shell by shell. The flag for a
 * running reload lives on the player's sights, outside the weapon, so every way out of a started
 * reload has to clear it.
 */
#include "weapons/WeaponBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "fps/AmmoLabel.h"
#include "fps/BodyModel.h"
#include "fps/CamAndWeapAnims.h"
#include "fps/CameraRig.h"
#include "fps/GameLayers.h"
#include "fps/LookControl.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerVitals.h"
#include "fps/PlayerWalker.h"
#include "fps/SightsControl.h"
#include "fps/WeaponPivotControl.h"
#include "state/GlobalConstant.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponInternals.h"

namespace rl {
namespace {

using namespace weaponInternals;

constexpr int FireSource = 0;
constexpr int OtherSource = 1;
constexpr int SecondFireSource = 2;
// Readiness, reloads and the ready sound wait this long after a level loads.
constexpr float SettleSeconds = PlayerWeapons::SettleSeconds;

} // namespace

float WeaponBehavior::now() const {
    return static_cast<float>(world().clock.time);
}
float WeaponBehavior::timeSinceLevelLoad() const {
    return world().clock.timeSinceSceneLoad();
}

// ---- set-up at creation ----

void WeaponBehavior::onCreate() {
    expose("FireDetection", [this] { FireDetection(); });
    // This comes first: the labels, sound sources, shading and capsule are all found through the
    // references it sets.
    resolveReferences();
    rememberMeshPose();
    takeAmmoLabels();
    takeAudioSources();
    copyShadingFromInventory();
    capsule = componentOf<CharacterController>(playerObj);
    takeMuzzleRenderers();
    // Empty hands need no ammunition, flash or aiming values.
    if (unarmed) return;
    prepareAmmunitionAndFlash();
    chooseFlashFade();
    prepareAiming();
    clampAmmunition();
}

// The references form a chain: the rig gives the player object, the player's vitals give the
// walker, sights, input and inventory, and the sights give the animation component. A missing link
// leaves the later ones unset, which is why the other methods test each reference before use.
void WeaponBehavior::resolveReferences() {
    myTransform = &transform();
    CameraRig* rig = world().findObjectOfType<CameraRig>(true);
    if (!rig) {
        Log::error("WeaponBehavior: " + gameObject().name + " finds no CameraRig");
        return;
    }
    mainCamTransform = rig->transform();
    CameraControlComponent = rig;
    playerObj = rig->playerObj;
    weaponObj = rig->weaponObj;
    AnimatorComponent = gameObject().getComponent<Animator>();
    CameraAnimatorComponent = rig->gameObject().getComponent<Animator>();
    WeaponAnimatorComponent = componentOf<Animator>(weaponMesh);
    FPSPlayerComponent = componentOf<PlayerVitals>(playerObj);
    if (PlayerVitals* vitals = FPSPlayerComponent.get()) {
        FPSWalkerComponent = vitals->walker;
        IronsightsComponent = vitals->sights;
        PlayerWeaponsComponent = componentOf<PlayerWeapons>(vitals->weaponObj);
        InputComponent = vitals->input;
        MouseLookComponent = vitals->look;
        WeaponEffectsComponent = vitals->impactEffects;
        WeaponPivotComponent = vitals->weaponPivot;
    }
    if (SightsControl* sights = IronsightsComponent.get())
        CamAndWeapAnimsComponent = sights->gameObject().getComponent<CamAndWeapAnims>();
    PlayerCharacterComponent = rig->bodyModel;
}

void WeaponBehavior::rememberMeshPose() {
    if (GameObject* mesh = weaponMesh.get()) {
        weaponMeshInitalPos = mesh->transform().localPosition();
        initialWeaponMeshScale = mesh->transform().localScale();
    }
}

void WeaponBehavior::takeAmmoLabels() {
    if (PlayerVitals* vitals = FPSPlayerComponent.get()) {
        AmmoText1 = componentOf<AmmoLabel>(vitals->ammoText);
        AmmoText2 = componentOf<AmmoLabel>(vitals->ammoTextShadow);
    }
}

void WeaponBehavior::takeAudioSources() {
    // InitializeWeapon() calls this again on every raise, so the list is emptied to avoid
    // duplicates.
    aSources.clear();
    if (GameObject* holder = weaponObj.get())
        for (AudioSource* source : holder->getComponents<AudioSource>())
            aSources.emplace_back(source);
    // The sources are told apart by their order on the holder alone, so reordering them there
    // would swap the sounds. With fewer than three, none is assigned.
    if (aSources.size() <= SecondFireSource) {
        Log::error(
            "WeaponBehavior: the weapon holder needs 3 sound sources (fire, other, second fire)");
        return;
    }
    otherfx = aSources[OtherSource];
    firefx = aSources[FireSource];
    firefx->clip = fireSnd;
    autoFireAsource1 = aSources[FireSource];
    autoFireAsource2 = aSources[SecondFireSource];
}

void WeaponBehavior::copyShadingFromInventory() {
    if (PlayerWeapons* weapons = PlayerWeaponsComponent.get()) {
        shadeColor = weapons->shadeColor;
        sunLightObj = weapons->sunLightObj;
    }
    meshRenderers.clear();
    materialList.clear();
    GameObject* mesh = weaponMesh.get();
    if (!mesh) return;
    for (MeshRenderer* renderer : mesh->getComponentsInChildren<MeshRenderer>(true)) {
        meshRenderers.emplace_back(renderer);
        // meshRenderers takes every renderer under the mesh, while materialList leaves out the one
        // exempt from shading.
        if (renderer != ignoreMeshShading.get()) materialList.emplace_back(renderer);
    }
}

void WeaponBehavior::takeMuzzleRenderers() {
    // Without a shot origin the muzzle point is measured back along the flash's forward.
    if (!shotOrigin && muzzleFlash) muzzleFlash->setLocalRotation(Quat(1, 0, 0, 0));
    if (!muzzleFlash) return;
    FPmuzzleRenderer = componentOf<MeshRenderer>(muzzleFlash);
    if (doubleGun && muzzleFlash2) FPmuzzleRenderer2 = componentOf<MeshRenderer>(muzzleFlash2);
    if (muzzleLightObj) muzzleLightComponent = componentOf<Light>(muzzleLightObj);
    if (ParticleSystem* smoke = muzzleSmokeParticles.get())
        muzzleSmokeComponent = smoke->gameObject().getComponent<MeshRenderer>();
}

void WeaponBehavior::prepareAmmunitionAndFlash() {
    // A full clip also makes CheckForReload() turn a melee weapon away, since nothing is missing
    // from it.
    if (isMelee()) {
        bulletsLeft = bulletsPerClip;
        return;
    }
    if (muzzleFlash) {
        setRendererEnabled(FPmuzzleRenderer, false);
        setRendererEnabled(FPmuzzleRenderer2, false);
        if (MeshRenderer* flash = FPmuzzleRenderer.get())
            muzzleFlashColor = flash->material.tintColour;
        setRendererEnabled(TPmuzzleRenderer, false);
        if (Light* light = muzzleLightComponent.get()) light->setEnabled(false);
    }
    // A configured 40 rounds in a 30-round clip becomes 30, and a negative count becomes 0.
    bulletsLeft = std::clamp(bulletsLeft, 0, bulletsPerClip);
}

void WeaponBehavior::chooseFlashFade() {
    // The projectile count is tested first, so a semi-automatic weapon that fires several
    // projectiles gets 2.0 and not 3.5.
    if (projectileCount >= 2)
        muzzleFlashReduction = 2.0f;
    else if (semiAuto)
        muzzleFlashReduction = 3.5f;
    else
        muzzleFlashReduction = 6.5f;
}

void WeaponBehavior::prepareAiming() {
    ownProjectilePoolIndex = projectilePoolIndex;
    liquidMask = GameMask::beneathWater(bulletMask);
    // CheckForReload() measures the fire interval from this time. Starting at -1 lets a weapon
    // with an interval of up to one second pass that test even at game time zero.
    shootStartTime = -1.0f;
    shotSpreadAmt = shotSpread;
    gunAngles = gunAnglesTarget;
    if (GameObject* mesh = weaponMesh.get())
        initialRollAngle = mesh->transform().localEulerAngles().z;
    transform().setLocalEulerAngles(gunAngles);
}

void WeaponBehavior::clampAmmunition() {
    initialSilentShots = silentShots;
    // Both upper limits, maxAmmo and bulletsPerClip, must not be negative, because std::clamp
    // needs its low bound to be no greater than its high one.
    ammo = std::clamp(ammo, 0, maxAmmo);
    bulletsToReload = std::clamp(bulletsToReload, 0, bulletsPerClip);
    recoveryTimeAmt = PistolSprintAnim ? 0.2f : 0.4f;
}

// ---- raising the weapon ----

void WeaponBehavior::InitializeWeapon() {
    // The order matters: the sound sources are read from the holder found here, and getReady()
    // asks the inventory found here whether a switch is under way.
    resolveReferencesAgain();
    takeAudioSources();
    makeFireSound2D();
    firingPauseMinimumTime = fireRate;
    // This stops the source that getReady() plays the ready sound on, so it has to come before it.
    CancelWeaponPull(false);
    capsule = componentOf<CharacterController>(playerObj);
    muzzActive = true;
    showAmmoLabel();
    hideIfEmptyThrowAway();
    if (useLight) applyFlashlight(lightOn);
    getReady();
}

// Renews only part of what resolveReferences() finds; input, look control and camera animator stay
// as they were at creation. Without a rig the old references are kept, but without vitals the
// sights and walker are cleared.
void WeaponBehavior::resolveReferencesAgain() {
    myTransform = &transform();
    CameraRig* rig = world().findObjectOfType<CameraRig>(true);
    if (!rig) return;
    mainCamTransform = rig->transform();
    CameraControlComponent = rig;
    playerObj = rig->playerObj;
    weaponObj = rig->weaponObj;
    FPSPlayerComponent = componentOf<PlayerVitals>(playerObj);
    PlayerVitals* vitals = FPSPlayerComponent.get();
    IronsightsComponent = vitals ? vitals->sights : nullptr;
    PlayerWeaponsComponent = componentOf<PlayerWeapons>(weaponObj);
    WeaponAnimatorComponent = componentOf<Animator>(weaponMesh);
    FPSWalkerComponent = vitals ? vitals->walker : nullptr;
}

void WeaponBehavior::makeFireSound2D() {
    if (AudioSource* fire = firefx.get()) fire->spatialBlend = 0.0f;
    if (AudioSource* second = autoFireAsource2.get()) second->clip = fireSnd;
}

void WeaponBehavior::showAmmoLabel() {
    PlayerVitals* vitals = FPSPlayerComponent.get();
    if (!vitals) return;
    AmmoText1 = componentOf<AmmoLabel>(vitals->ammoText);
    if (GameObject* canvas = vitals->ammoCanvas.get()) canvas->setActive(true);
    // The label stays hidden for empty hands and melee weapons, whatever the player's setting.
    const bool show = vitals->showAmmo && !unarmed && !isMelee();
    // The shadow copy follows the label.
    for (const Ref<AmmoLabel>& label : {AmmoText1, AmmoText2})
        if (AmmoLabel* l = label.get()) l->showText = show;
}

// The walker's hideWeapon flag does more than hide the model: reloadRefused() turns reloads away
// while it is set.
void WeaponBehavior::hideIfEmptyThrowAway() {
    if (!isEmptyThrowaway()) return;
    if (PlayerWalker* walker = FPSWalkerComponent.get()) walker->hideWeapon = true;
}

void WeaponBehavior::applyFlashlight(bool on) {
    setRendererEnabled(lightConeMesh, on);
    if (Light* s = spot.get()) s->setEnabled(on);
    if (Light* p = point.get()) p->setEnabled(on);
}

// ammo is the reserve outside the clip. A weapon that reloads counts even with no reserve, as does
// a melee weapon with a swing delay.
bool WeaponBehavior::hasSomethingToUse() const {
    return ammo > 0 || doReload || meleeSwingDelay > 0.0f;
}

// Does its work only in the middle of a switch. Outside one, or while the level settles,
// InitializeWeapon() still renews references and labels but the weapon plays no ready sound or
// animation and its ready time is left alone.
void WeaponBehavior::getReady() {
    PlayerWeapons* weapons = PlayerWeaponsComponent.get();
    if (unarmed || !hasSomethingToUse() || timeSinceLevelLoad() <= SettleSeconds || !weapons ||
        !weapons->switching)
        return;
    // A reload left over from before must not finish on the newly raised weapon, and the shared
    // flag has to be cleared with it, since a stopped sequence no longer does so itself.
    stopSequence("Reload");
    if (SightsControl* sights = IronsightsComponent.get()) sights->reloading = false;
    startTime = now();
    gunAngles = gunAnglesTarget;
    transform().setLocalEulerAngles(gunAngles);
    // The flag serves a single raise. An off-hand throw uses the scaled ready time and skips the
    // ready sound and animation.
    if (isOffhandThrow) {
        isOffhandThrow = false;
        readyTimeAmt = readyTime * offhandThrowReadyMod;
        return;
    }
    readyTimeAmt = readyTime;
    if (AudioSource* other = otherfx.get(); other && readySnd) other->playOneShot(readySnd, 1.0f);
    if (!weapons->offhandThrowActive) trigger(WeaponAnimatorComponent, "Ready");
}

// Drops a half-finished pull or held throw, so its timers and states do not carry over into the
// next use.
void WeaponBehavior::CancelWeaponPull(bool neutralAnim) {
    pullAnimState = false;
    releaseAnimState = false;
    fireOnReleaseState = false;
    fireHoldTimer = 0.0f;
    fireHoldMult = 0.0f;
    if (AudioSource* other = otherfx.get()) other->stop();
    if (neutralAnim && weaponNumber != 0) trigger(WeaponAnimatorComponent, "Neutral");
}

// ---- reload ----

void WeaponBehavior::startReload() {
    // getReady() stops the reload by this name, so the two must match.
    startSequence("Reload", Reload());
}

// The flag belongs to the player's sights and not to this weapon; without sights no reload counts
// as running.
bool WeaponBehavior::isReloadInProgress() const {
    const SightsControl* sights = IronsightsComponent.get();
    return sights && sights->reloading;
}

// Starts a reload when rounds are missing, reserve is left, fire is released and the last shot's
// interval is over: after a shot at 10.0 s with a fire rate of 0.1 it waits until 10.1 s. True
// means a reload was requested; Reload() may still refuse it through reloadRefused().
bool WeaponBehavior::CheckForReload() {
    const PlayerInput* input = InputComponent.get();
    const bool fireHeld = input && input->fireHold;
    if (isReloadInProgress() || ammo <= 0 || !doReload || bulletsLeft >= bulletsPerClip ||
        now() < shootStartTime + fireRate || fireHeld)
        return false;
    sprintReloadState = true;
    startReload();
    return true;
}

bool WeaponBehavior::reloadRefused() const {
    if (GlobalConstant::isGameOver && GlobalConstant::isSuccess) return true;
    const PlayerWalker* walker = FPSWalkerComponent.get();
    if (meleeActive || (walker && walker->hideWeapon) || timeSinceLevelLoad() <= SettleSeconds)
        return true;
    // Sprinting blocks a reload only when the movement input exceeds 0.75 on an axis, and not when
    // the sprint is cancelled or the walker allows reloading on the run.
    const bool sprintingHard =
        walker && walker->sprintActive &&
        (std::abs(walker->inputX) > 0.75f || std::abs(walker->inputY) > 0.75f) &&
        !walker->cancelSprint && !walker->sprintReload;
    // A shell-by-shell weapon that loads nothing per step would chain steps forever.
    const bool loadsNothing = !reloadsWholeMagazine() && bulletsToReload <= 0;
    return sprintingHard || ammo <= 0 || loadsNothing;
}

// Ammunition moves only after the wait, so a reload stopped during it costs no rounds. A whole
// magazine then goes in at once; otherwise each run loads one step and starts the next run itself.
Sequence WeaponBehavior::Reload() {
    if (reloadRefused()) co_return;
    if (PlayerVitals* vitals = FPSPlayerComponent.get()) vitals->zoomed = false;
    if (reloadsWholeMagazine()) playWholeMagazineReloadStart();
    if (SightsControl* sights = IronsightsComponent.get()) sights->reloading = true;
    reloadStartTime = now();
    burstState = false;
    burstShotsFired = 0;
    // The first shell of a shell-by-shell reload goes in at once.
    if (reloadsWholeMagazine() || bulletsReloaded > 0) co_await wait(reloadTime);
    // Counted after the wait, so it reflects the clip as it is now and not as it was when the
    // reload began.
    bulletsNeeded = bulletsPerClip - bulletsLeft;
    if (reloadsWholeMagazine()) {
        if (SightsControl* sights = IronsightsComponent.get()) sights->reloading = false;
        // With a clip of 30, 12 rounds in it and 10 in reserve, 18 are needed but 10 move, leaving
        // 22 loaded and no reserve.
        const int moved = std::min(ammo, bulletsNeeded);
        ammo -= moved;
        bulletsLeft += moved;
        co_return;
    }
    loadShells();
    // bulletsNeeded still holds the count from before loadShells(), so the step that fills the
    // clip chains one more. With a clip of 8 holding 6, one shell a step and reserve to spare, the
    // steps see 2, 1 and then 0, and the last one ends here.
    if (bulletsNeeded <= 0) {
        if (SightsControl* sights = IronsightsComponent.get()) sights->reloading = false;
        bulletsReloaded = 0;
        co_return;
    }
    chainNextShellStep();
    playReloadStepSound();
}

void WeaponBehavior::playWholeMagazineReloadStart() {
    if (AudioSource* other = otherfx.get(); other && reloadSnd) other->playOneShot(reloadSnd, 1.0f);
    if (Animator* camera = CameraAnimatorComponent.get()) {
        camera->speed = 1.0f;
        // The pistol flag wins over the weapon number when the camera animation is chosen.
        const bool rifle = weaponNumber == 5 || weaponNumber == 6 || weaponNumber == 7;
        camera->setTrigger(PistolSprintAnim ? "CamReloadPistol"
                           : rifle          ? "CamReloadAK47"
                                            : "CamReloadMP5");
    }
    trigger(WeaponAnimatorComponent, "Reload");
}

// Moves one step of shells without overfilling the clip or taking the reserve below zero. With 7
// of 8 loaded, a step of 2 and 5 in reserve, one shell is needed, so the clip becomes 8 and the
// reserve 4. bulletsReloaded still grows by the full step of 2; Reload() only asks whether it is
// above zero, to decide on the wait.
void WeaponBehavior::loadShells() {
    const int step = bulletsToReload;
    if (bulletsNeeded < step) {
        if (ammo < bulletsNeeded) {
            bulletsLeft += ammo;
            ammo = 0;
        } else {
            bulletsLeft = bulletsPerClip;
            ammo -= bulletsNeeded;
            bulletsReloaded += step;
        }
    } else if (ammo < step) {
        bulletsLeft += ammo;
        ammo = 0;
    } else {
        bulletsLeft += step;
        ammo -= step;
        bulletsReloaded += step;
    }
}

void WeaponBehavior::chainNextShellStep() {
    startReload();
    trigger(WeaponAnimatorComponent, "Reload");
    trigger(CameraAnimatorComponent, "CamReloadSingle");
    const PlayerWalker* walker = FPSWalkerComponent.get();
    const bool prone = walker && walker->prone;
    BodyModel* body = PlayerCharacterComponent.get();
    AudioSource* other = otherfx.get();
    // bulletsNeeded predates the shells just loaded, so it is compared with the step: with one
    // shell a step, 3 needed means more to come and 1 needed means this was the last. An empty
    // reserve also ends the loading.
    if (bulletsToReload < bulletsNeeded && ammo > 0) {
        // Only selected here; playReloadStepSound(), which Reload() calls next, plays it.
        if (other) other->clip = reloadSnd;
        if (!prone && body) body->setTrigger("ReloadSingle");
        return;
    }
    if (other) other->clip = reloadLastSnd;
    trigger(WeaponAnimatorComponent, "Neutral");
    if (!prone) {
        if (body) body->setTrigger("ReloadLast");
        if (tpUseShotgunAnims) trigger(tpShotgunAnim, "Pump");
    }
    reloadLastStartTime = now();
    if (SightsControl* sights = IronsightsComponent.get()) sights->reloading = false;
}

void WeaponBehavior::playReloadStepSound() {
    if (AudioSource* other = otherfx.get()) {
        const float scale = world().clock.timeScale;
        // The pitch follows the time scale, so at half speed it falls between 0.475 and 0.5 and
        // the sound slows with the game.
        other->pitch = Random::range(0.95f * scale, scale);
        if (other->clip) other->playOneShot(other->clip, 1.0f);
    }
    reloadEndTime = now();
}

// ---- recoil ----

void WeaponBehavior::WeaponKick() {
    const CameraRig* rig = CameraControlComponent.get();
    if (rig && rig->thirdPersonActive) return;
    // Has to run before the random ranges below, which are built from the amounts it sets.
    chooseKickAmounts();
    const float side = Random::range(-2.0f * kickSideAmt, 2.0f * kickSideAmt);
    // The upward kick keeps its direction while the sideways one may go either way: an up amount
    // of 4 gives 6 to 8, a side amount of 2 gives -4 to 4.
    const float up = Random::range(1.5f * kickUpAmt, 2.0f * kickUpAmt);
    const LookControl* look = MouseLookComponent.get();
    const bool deadZoneAiming = look && look->dzAiming;
    if (!deadZoneAiming) {
        // The roll goes to either side but keeps at least half its strength: an amount of 2 gives
        // 1 to 2 in size, and randZkick 1.5 to 3.
        const float roll = Random::value() > 0.5f
                               ? Random::range(0.5f * kickRollAmt, kickRollAmt)
                               : Random::range(-kickRollAmt, -0.5f * kickRollAmt);
        randZkick = 1.5f * roll;
    }
    kickCamera(up, side);
    if (useViewClimb && !deadZoneAiming) climbView(up, side);
}

// Zoomed or prone with a gun, the configured values apply as they are. Otherwise the roll is
// halved and the up and side kicks grow: a kickUp of 4 becomes 7, or 11 while moving crouched.
// Melee weapons take this second path even when zoomed or prone.
void WeaponBehavior::chooseKickAmounts() {
    const PlayerVitals* vitals = FPSPlayerComponent.get();
    const PlayerWalker* walker = FPSWalkerComponent.get();
    const bool zoomed = vitals && vitals->zoomed;
    const bool prone = walker && walker->prone;
    if ((zoomed || prone) && !isMelee()) {
        kickUpAmt = kickUp;
        kickSideAmt = kickSide;
        kickRollAmt = kickRoll;
        return;
    }
    kickRollAmt = kickRoll * 0.5f;
    const bool crouchedAndMoving = walker && walker->crouched && walker->moving();
    const float factor = crouchedAndMoving ? 2.75f : 1.75f;
    kickUpAmt = kickUp * factor;
    kickSideAmt = kickSide * factor;
}

void WeaponBehavior::kickCamera(float up, float side) {
    Transform* camera = mainCamTransform.get();
    if (!camera) return;
    kickRotation = math::euler(camera->localEulerAngles() - Vec3(up, side, 0.0f));
    // Only a tenth of the way to the kicked rotation is applied per shot, so a kick of 8 degrees
    // turns the camera by about 0.8.
    camera->setLocalRotation(math::slerp(camera->localRotation(), kickRotation, 0.1f));
}

// Gives a flat value until the burst passes shotsBeforeRecoil, then rises with each shot. With 3
// such shots and a viewKickIncrease of 1.2 the exponent is 1, so the fifth shot gives 5 - 3 + 1 =
// 3. Being prone overrides the shot count. viewKickIncrease must not be zero, as it divides.
float WeaponBehavior::recoilGrowth() const {
    const PlayerWalker* walker = FPSWalkerComponent.get();
    if (walker && walker->prone) return 0.5f;
    if (bulletsJustFired <= shotsBeforeRecoil) return 1.2f;
    return std::pow(static_cast<float>(bulletsJustFired - shotsBeforeRecoil + 1),
                    1.2f / viewKickIncrease);
}

// Adds to the look control's recoil, so successive shots build up. At a growth of 1.2 the vertical
// scale is 0.2, and an up kick of 8 with viewClimbUp 1 adds 0.2. Sideways, viewClimbRight is a
// steady push and viewClimbSide weights the random kick. Without useRecoilIncrease both scales are
// 1.
void WeaponBehavior::climbView(float up, float side) {
    LookControl* look = MouseLookComponent.get();
    if (!look) return;
    const float growth = useRecoilIncrease ? recoilGrowth() : 0.0f;
    const float verticalScale = useRecoilIncrease ? growth / 6.0f : 1.0f;
    const float horizontalScale = useRecoilIncrease ? growth * 0.5f : 1.0f;
    if (viewClimbUp > 0.0f) look->recoilY += verticalScale * up * 0.125f * viewClimbUp;
    if (viewClimbSide > 0.0f || viewClimbRight > 0.0f)
        look->recoilX += horizontalScale * (viewClimbRight + side * 0.25f * viewClimbSide);
}

} // namespace rl
