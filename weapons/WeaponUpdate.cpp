// The weapon's pass over each frame: whether it may shoot at all, reload cancels and starts,
// fire modes, the sprint pose, the sound pitch in slow motion, and then the trigger, the aim
// probe, the gun's angles, the scope and the flashlight.
#include "weapons/WeaponBehavior.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "fps/AmmoLabel.h"
#include "fps/CameraRig.h"
#include "fps/ObjectPool.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerVitals.h"
#include "fps/PlayerWalker.h"
#include "fps/SightsControl.h"
#include "state/GlobalConstant.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/ShotClock.h"
#include "weapons/WeaponInternals.h"

namespace rl {

using namespace weaponInternals;

namespace {

// Share of readyTime used in third person: a readyTime of 2 s becomes 0.4 s.
constexpr float ThirdPersonReadyShare = 0.2f;
// Shrinks the first-person mesh to a thousandth, which takes it out of sight while its object
// stays active.
const Vec3 ThirdPersonMeshScale{0.001f};
constexpr float LookAheadDistance = 20.0f;
constexpr float LitPointBelowCamera = 0.25f;
constexpr float SunDistance = 500.0f;
constexpr float ShadeBlendSpeed = 5.0f;
// Share of the weapon's own animation that must have played before the empty click or a fire-mode
// switch is accepted.
constexpr float AnimationShareBeforeInput = 0.65f;
constexpr float AudioClockRefreshSeconds = 2.0f;
// Added to fireRate before a string of shots counts as over: with a fireRate of 0.1 s,
// bulletsJustFired goes back to 0 a little over 0.3 s after shootStartTime.
constexpr float ShotStringPause = 0.2f;
constexpr float GunClimbOffset = -0.4f;
constexpr float BladeClimbOffset = -1.4f;
constexpr float AirborneFallDistance = 0.75f;

Colour blendColour(const Colour& from, const Colour& to, float t) {
    return {math::lerp(from.r, to.r, t), math::lerp(from.g, to.g, t), math::lerp(from.b, to.b, t),
            math::lerp(from.a, to.a, t)};
}

} // namespace

// Player state is read first, because handleTrigger depends on canShoot and on the reload state
// that followPlayer works out. The view steps come after it, so they see the result of this
// frame's shot.
void WeaponBehavior::update() {
    // Once the level is over, both running sequences are stopped before the component switches
    // itself off, so no shot or reload carries on by itself.
    if (GlobalConstant::isGameOver || GlobalConstant::isSuccess || GlobalConstant::isLastBullet) {
        stopSequence("FireOneShot");
        stopSequence("Reload");
        setEnabled(false);
        return;
    }
    const Clock& clock = world().clock;
    // Skipped while time stands still, so reloads, readiness and the sprint pose do not change
    // during a pause.
    if (clock.timeScale > 0.0f && clock.deltaTime > 0.0f) followPlayer();
    // Done before the pause check on purpose: at a time scale of 0 the pitch must still be brought
    // down to 0.
    matchPitchToTimeScale();
    if (clock.timeScale <= 0.0f) return;
    chooseMuzzleRenderers();
    const float hitPoints = playerHitPoints();
    if (!unarmed && hitPoints > 0.0f) {
        handleTrigger();
    } else if (!unarmed && doReleaseFire) {
        if (PlayerWeapons* weapons = PlayerWeaponsComponent.get())
            weapons->offhandThrowActive = false;
    }
    // The final shot is away: the action camera has the view, the scope must not come back.
    if (GlobalConstant::isLastBullet) return;
    smoothGunAngles();
    driveScope();
    aimFlashlight();
}

// ---- following the player's state ----

void WeaponBehavior::followPlayer() {
    // The steps run in order of need: reload decisions first, then followReadiness, which sets
    // canShoot, then the two input steps and the sprint pose, which read it.
    readWalkerAndView();
    followViewMode();
    hideIfEmptyThrowAway();
    shadeWeaponModel();
    placeMuzzlePoint();
    updateAmmoLabels();
    // The reload, readiness and input steps dereference these components directly, so they run
    // only when all three exist.
    const bool haveParts = FPSWalkerComponent && InputComponent && IronsightsComponent;
    if (!unarmed && playerHitPoints() >= 1.0f && haveParts) {
        // True for reloadLastTime seconds after reloadLastStartTime.
        lastReload = now() < reloadLastStartTime + reloadLastTime;
        cancelOrStartReload();
        followReadiness();
        followFireInput();
        followFireModeInput();
        if (now() > shootStartTime + fireRate + ShotStringPause) bulletsJustFired = 0;
    }
    if (!unarmed && FPSWalkerComponent) followSprintPose();
}

// Keeps the movement input and builds the weapon's ray, which starts at the camera and points
// along the forward of the weapon holder's parent. Without a holder or a parent, the camera's own
// forward is used.
void WeaponBehavior::readWalkerAndView() {
    if (const PlayerWalker* walker = FPSWalkerComponent.get()) {
        horizontal = walker->inputX;
        vertical = walker->inputY;
    }
    const Transform* camera = mainCamTransform.get();
    if (!camera) return;
    const Transform* holder = weaponObj ? &weaponObj->transform() : nullptr;
    const Transform* pivot = holder && holder->parent() ? holder->parent() : camera;
    weaponRay = {camera->position(), pivot->forward()};
    // The ray starts at the camera position, so the look direction comes out as the ray's own
    // direction at unit length.
    const Vec3 ahead = weaponRay.origin + weaponRay.direction * LookAheadDistance;
    weaponLookDirection = math::normalizeSafe(ahead - camera->position());
}

// The mesh is rescaled only when the view changes, with thirdpersonState remembering the last one.
// The shortened ready time is written on each third-person frame.
void WeaponBehavior::followViewMode() {
    Transform* mesh = weaponMesh ? &weaponMesh->transform() : nullptr;
    if (thirdPerson()) {
        if (!thirdpersonState && mesh) mesh->setLocalScale(ThirdPersonMeshScale);
        thirdpersonState = true;
        readyTimeAmt = readyTime * ThirdPersonReadyShare;
    } else if (thirdpersonState) {
        if (mesh) mesh->setLocalScale(initialWeaponMeshScale);
        thirdpersonState = false;
    }
}

// Darkens the model when something stands between the player and the sun. The test is a ray from
// just below the camera, cast against the light's direction; a hit within SunDistance means shade.
void WeaponBehavior::shadeWeaponModel() {
    const float dt = world().clock.deltaTime;
    if (!shadeWeapon) {
        smoothedColor = blendColour(smoothedColor, Colour{}, dt * ShadeBlendSpeed);
        shaded = false;
        return;
    }
    const Light* sun = componentOf<Light>(sunLightObj).get();
    const Transform* camera = mainCamTransform.get();
    // The ray is cast at most once per updateInterval, while the colour below is blended on every
    // frame, so the change still looks smooth.
    if (sun && camera && now() >= lastUpdate + updateInterval) {
        lastUpdate = now();
        litPos = camera->position() + camera->up() * -LitPointBelowCamera;
        if (!manualShadingMode)
            shaded =
                Physics::raycast(litPos, -sun->direction(), SunDistance, bulletMask).has_value();
    }
    // Only the red channel decides whether to go on darkening. Each step covers a share of the
    // remaining gap: at dt 0.02 that is 0.02 * 5, or 10 percent.
    if (shaded && smoothedColor.r > shadeColor.r)
        smoothedColor = blendColour(smoothedColor, shadeColor, dt * ShadeBlendSpeed);
    else if (!shaded)
        smoothedColor = blendColour(smoothedColor, Colour{}, dt * ShadeBlendSpeed);
    for (const Ref<MeshRenderer>& renderer : materialList)
        if (MeshRenderer* r = renderer.get()) r->material.colour = smoothedColor;
}

// shotOrigin is used when there is one. Otherwise the point is taken from the muzzle flash, moved
// back along its forward by shotOriginDist.
void WeaponBehavior::placeMuzzlePoint() {
    if (const Transform* shot = shotOrigin.get())
        origin = shot->position();
    else if (const Transform* flash = muzzleFlash.get())
        origin = flash->position() - flash->forward() * shotOriginDist;
}

void WeaponBehavior::updateAmmoLabels() {
    for (const Ref<AmmoLabel>& label : {AmmoText1, AmmoText2}) {
        AmmoLabel* l = label.get();
        if (!l) continue;
        l->BulletsLeft = bulletsLeft;
        l->Ammo = ammo;
        l->showMags = false; // spare rounds, as players read them, not magazines rounded up
        l->bulletsPerClip = bulletsPerClip;
    }
}

// ---- reloads ----

void WeaponBehavior::cancelOrStartReload() {
    // Returns even when no reload is running, so no automatic reload can start for as long as a
    // reason to cancel one lasts.
    if (doReload && !meleeActive && reloadCancelWanted()) {
        if (isReloadInProgress()) cancelReload();
        return;
    }
    if (autoReloadWanted()) startReload();
}

// Three things end a reload: a moving sprint with a weapon that cannot reload while sprinting,
// held fire during a round-by-round reload, and a hidden weapon.
bool WeaponBehavior::reloadCancelWanted() const {
    const PlayerWalker& walker = *FPSWalkerComponent;
    const bool sprinting = walker.sprintActive && walker.moving() && !walker.sprintReload &&
                           !walker.cancelSprint && !fireHeld();
    // At least two steps must be in before fire may interrupt: with bulletsToReload at 1, that is
    // 2 rounds. reloadTime must also have passed since reloadEndTime.
    const bool shellsEnough = fireHeld() && !reloadsWholeMagazine() &&
                              bulletsReloaded >= 2 * bulletsToReload &&
                              now() >= reloadEndTime + reloadTime;
    return sprinting || shellsEnough || walker.hideWeapon;
}

// Stops the reload sequence and returns the camera animator to idle at normal speed. A
// whole-magazine reload that was more than half done still counts, and the rounds are moved over
// here.
void WeaponBehavior::cancelReload() {
    IronsightsComponent->reloading = false;
    stopSequence("Reload");
    if (!reloadsWholeMagazine()) forgetPartialReload();
    if (Animator* camera = CameraAnimatorComponent.get()) {
        camera->speed = 1.0f;
        camera->setTrigger("CamIdle");
    }
    // With a reloadTime of 3 s, the magazine is granted once more than 1.5 s have gone by.
    const bool pastHalf = now() - reloadStartTime > reloadTime * 0.5f;
    if (reloadsWholeMagazine() && pastHalf && !sprintReloadState) {
        // Never more than the reserve holds or the magazine lacks: with 4 of 30 loaded and 10
        // spare, min(10, 26) moves 10, leaving 14 loaded and 0 spare.
        const int moved = std::min(ammo, bulletsPerClip - bulletsLeft);
        ammo -= moved;
        bulletsLeft += moved;
        // Blocks a second grant until the flag is cleared, which followReadiness does on held
        // fire. The return also leaves the reload sound's clip in place and skips the Reload
        // trigger below.
        sprintReloadState = true;
        return;
    }
    if (AudioSource* other = otherfx.get()) other->clip = nullptr;
    if (reloadsWholeMagazine()) trigger(WeaponAnimatorComponent, "Reload");
}

// Starts a reload only for an empty magazine with rounds in reserve, after the last shot's
// fireRate. canShoot is still the previous frame's value here, since followReadiness runs later.
bool WeaponBehavior::autoReloadWanted() const {
    const PlayerWalker& walker = *FPSWalkerComponent;
    return bulletsLeft < 1 && now() >= shootStartTime + fireRate &&
           (canShoot || walker.sprintReload) && doReload && ammo > 0 && !isReloadInProgress() &&
           !switchInProgress() && !walker.hideWeapon && readyDelayPassed();
}

// ---- readiness ----

void WeaponBehavior::followReadiness() {
    PlayerWalker& walker = *FPSWalkerComponent;
    SightsControl& sights = *IronsightsComponent;
    // Hiding the weapon drops a running pull and all three grenade states, so nothing half thrown
    // is left when it comes back.
    if (walker.hideWeapon) {
        CancelWeaponPull(false);
        hideAnimState = true;
        if (PlayerWeapons* weapons = PlayerWeaponsComponent.get()) {
            weapons->pullGrenadeState = false;
            weapons->offhandThrowActive = false;
            weapons->grenadeThrownState = false;
        }
        if (walker.lowerGunForClimb) {
            // Climbing lowers the gun and bars shooting. With sprintState cleared, the next
            // becomeReady takes a new recoveryTime.
            sights.climbMove = isMelee() ? BladeClimbOffset : GunClimbOffset;
            canShoot = false;
            sprintState = false;
        } else {
            becomeReady();
        }
        return;
    }
    hideAnimState = false;
    sights.climbMove = 0.0f;
    // The order decides: a reason to be ready wins over sprinting, and a player who is not moving
    // as for a sprint is ready as well.
    if (readyWhileVisible()) {
        becomeReady();
        if (fireHeld() && !walker.prone) sprintReloadState = false;
    } else if (movingAsForSprint()) {
        sprintState = false;
        // canShoot comes out false here, because readyWhileVisible has already taken the case of a
        // zoomed weapon that is not a melee one.
        canShoot = (!isReloadInProgress() || walker.sprintReload) && zoomed() && !isMelee();
    } else {
        becomeReady();
    }
}

// Any one of these is enough. Held fire makes a sprinting player ready, but not a prone one.
bool WeaponBehavior::readyWhileVisible() const {
    const PlayerWalker& walker = *FPSWalkerComponent;
    return (!walker.sprintActive && !walker.prone) ||
           (isReloadInProgress() && !walker.sprintReload) || walker.crouched ||
           (zoomed() && !isMelee()) || walker.cancelSprint ||
           (walker.jumping && !walker.grounded) || walker.fallingDistance > AirborneFallDistance ||
           (fireHeld() && !walker.prone);
}

// The walker sprints forward only.
bool WeaponBehavior::movingAsForSprint() const {
    const PlayerWalker& walker = *FPSWalkerComponent;
    return walker.inputY > 0.0f || (walker.prone && walker.inputX != 0.0f);
}

// recoveryTime is stamped only on the change from not ready to ready, so calling this on each
// frame does not push it forward.
void WeaponBehavior::becomeReady() {
    if (!sprintState) {
        recoveryTime = now();
        sprintState = true;
    }
    canShoot = true;
}

// ---- the fire and fire-mode inputs ----

void WeaponBehavior::followFireInput() {
    if (!fireHeld()) {
        // Letting go of fire rearms the empty click and lifts the waterFireState block on release
        // shots.
        cantFireState = true;
        waterFireState = false;
        if (now() >= oldTimeChecked + AudioClockRefreshSeconds) {
            oldTime = audioClockNow(world());
            oldTimeChecked = now();
        }
        return;
    }
    // Dry means no rounds loaded and none in reserve. Weapons with meleeIfNoAmmo are left out,
    // since held fire makes them strike in quickMelee instead.
    const bool dry = bulletsLeft <= 0 && doReload && ammo < 1 && !meleeIfNoAmmo;
    // cantFireState limits the click to one per press; it is cleared below and set again when fire
    // is let go.
    if (!cantFireState || !canShoot || !dry || !ownAnimationPast(AnimationShareBeforeInput)) return;
    if (AudioSource* other = otherfx.get(); other && noammoSnd) other->playOneShot(noammoSnd, 1.0f);
    shooting = false;
    cantFireState = false;
}

void WeaponBehavior::followFireModeInput() {
    if (!InputComponent->held(InputSignal::FireMode)) {
        fireModeState = true;
        return;
    }
    // If the switch is not allowed yet, fireModeState stays set, so a key kept down takes effect
    // as soon as these conditions pass.
    if (!fireModeState || !canShoot || isReloadInProgress() ||
        !ownAnimationPast(AnimationShareBeforeInput))
        return;
    // A burst or pending release shot must not carry over into another mode. This also happens for
    // weapons whose mode cannot be selected.
    burstState = false;
    burstShotsFired = 0;
    doReleaseFire = false;
    if (!fireModeSelectable) return;
    switchFireMode();
    if (AudioSource* other = otherfx.get(); other && noammoSnd) other->playOneShot(noammoSnd, 1.0f);
    // Cleared only after a real switch, so one press gives one step through the modes.
    fireModeState = false;
}

// Semi-automatic, then burst (for weapons that have both), then automatic.
void WeaponBehavior::switchFireMode() {
    // With burstAndAuto set, a semi-automatic weapon goes to burst, then to automatic, then back.
    // Without it, each call just flips semiAuto.
    const bool shotgun = projectileCount >= 2;
    if (semiAuto) {
        semiAuto = false;
        muzzleFlashReduction = shotgun ? 2.0f : 6.5f;
        if (burstAndAuto && !burstFire) burstFire = true;
        return;
    }
    if (burstAndAuto && burstFire) {
        burstFire = false;
        return;
    }
    semiAuto = true;
    muzzleFlashReduction = shotgun ? 2.0f : 3.5f;
}

// A weapon without an animator counts as past any share, so it never waits.
bool WeaponBehavior::ownAnimationPast(float share) const {
    const Animator* own = AnimatorComponent.get();
    return !own || own->normalizedTime() > share;
}

// ---- the sprint pose ----

void WeaponBehavior::followSprintPose() {
    const PlayerWalker& walker = *FPSWalkerComponent;
    const bool outOfPose = canShoot || walker.hideWeapon || walker.crouched ||
                           walker.risingFromProne || isReloadInProgress() || walker.cancelSprint ||
                           !walker.moving();
    // Only a change goes further. When sprintAnimState is true and outOfPose is false, both sides
    // are false and the pose is kept; otherwise the animation would be triggered again on each
    // frame.
    if (outOfPose == !sprintAnimState) return;
    sprintAnimState = !outOfPose;
    trigger(AnimatorComponent, outOfPose ? "SprintingReverse" : "Sprinting");
    if (PlayerWeapons* weapons = PlayerWeaponsComponent.get()) weapons->sprintSwitchTime = now();
}

// ---- sounds and the muzzle ----

// Slow motion lowers every weapon sound.
void WeaponBehavior::matchPitchToTimeScale() {
    const float scale = world().clock.timeScale;
    if (AudioSource* other = otherfx.get()) other->pitch = scale;
    AudioSource* fire = firefx.get();
    // Without firefx the two automatic-fire sources are left alone as well, since they copy its
    // pitch.
    if (!fire) return;
    // The weapon's own pitch is scaled: a firePitch of 1.2 at a time scale of 0.25 gives 0.3.
    fire->pitch = firePitch * scale;
    for (const Ref<AudioSource>& source : {autoFireAsource1, autoFireAsource2})
        if (AudioSource* s = source.get()) s->pitch = fire->pitch;
}

// Chosen anew on each frame, so a change of view takes effect before handleTrigger can fire. In
// third person, both first-person flashes are switched off.
void WeaponBehavior::chooseMuzzleRenderers() {
    if (thirdPerson()) {
        muzzleRendererComponent = TPmuzzleRenderer;
        setRendererEnabled(FPmuzzleRenderer, false);
        setRendererEnabled(FPmuzzleRenderer2, false);
        return;
    }
    muzzleRendererComponent = FPmuzzleRenderer;
    if (doubleGun) muzzleRendererComponent2 = FPmuzzleRenderer2;
}

// ---- what the weapon reads of the kit ----

bool WeaponBehavior::thirdPerson() const {
    // This and the small readers after it answer false when their component is missing, so callers
    // need no null test of their own.
    const CameraRig* rig = CameraControlComponent.get();
    return rig && rig->thirdPersonActive;
}
bool WeaponBehavior::cameraRotating() const {
    const CameraRig* rig = CameraControlComponent.get();
    return rig && rig->rotating;
}
bool WeaponBehavior::zoomed() const {
    const PlayerVitals* vitals = FPSPlayerComponent.get();
    return vitals && vitals->zoomed;
}
bool WeaponBehavior::fireHeld() const {
    const PlayerInput* input = InputComponent.get();
    return input && input->fireHold;
}
bool WeaponBehavior::switchInProgress() const {
    const PlayerWeapons* weapons = PlayerWeaponsComponent.get();
    return weapons && weapons->switching;
}
bool WeaponBehavior::readyDelayPassed() const {
    return now() >= startTime + readyTimeAmt;
}
// Looked up on first use and kept. While no pool is found the search is repeated on each call, and
// the result can be null.
ObjectPool* WeaponBehavior::objectPool() {
    if (!objectPool_) objectPool_ = world().findObjectOfType<ObjectPool>();
    return objectPool_.get();
}
// A missing component reads as 0 hit points, which makes update treat the player as dead and skip
// the trigger.
float WeaponBehavior::playerHitPoints() const {
    const PlayerVitals* vitals = FPSPlayerComponent.get();
    return vitals ? vitals->hitPoints : 0.0f;
}

} // namespace rl
