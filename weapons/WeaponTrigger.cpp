// The trigger: the reload key, pulling and releasing bows and grenades, the quick melee, and
// turning the fire input into Fire for held, semi-automatic and burst weapons.
#include "weapons/WeaponBehavior.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "fps/BodyModel.h"
#include "fps/LookControl.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerWalker.h"
#include "fps/SightsControl.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponInternals.h"

namespace rl {

using namespace weaponInternals;

namespace {

// How long the shooting flag stays up after shootStartTime; handleTrigger clears it once this has
// passed.
constexpr float ShootingSeconds = 0.2f;
// At this pitch or lower the quick melee is refused, unless allowDownwardMelee is set.
constexpr float LowestMeleePitch = -70.0f;

} // namespace

// Runs once per frame from update, and the order matters. The probe comes before every step that
// can call Fire, so projectilePoolIndex is settled first. pullAndRelease may set doReleaseFire,
// which dispatchFire reads in the same frame. quickMelee raises meleeActive, which keeps a held
// trigger from firing as well. runBurst comes last, so a burst begun by dispatchFire gets its
// first Fire at once.
void WeaponBehavior::handleTrigger() {
    fadeMuzzleFlash();
    fadeMuzzleLight();
    PlayerInput* input = InputComponent.get();
    // The steps below dereference these three without testing them again.
    if (!input || !FPSWalkerComponent || !PlayerWeaponsComponent) return;
    if (input->pressed(InputSignal::Reload)) CheckForReload();
    probeAim();
    pullAndRelease();
    quickMelee();
    dispatchFire();
    runBurst();
    if (now() > shootStartTime + ShootingSeconds) shooting = false;
}

// ---- pulling and releasing ----

bool WeaponBehavior::isGrenadeWeapon() const {
    const PlayerWeapons* weapons = PlayerWeaponsComponent.get();
    return weapons && weapons->grenadeWeapon == weaponNumber;
}

// Drives weapons that fire on release. Holding calls startPull and builds up the hold; letting go
// leads to release once pullTime is over, then to finishRelease after releaseTime, which asks
// dispatchFire for the shot.
void WeaponBehavior::pullAndRelease() {
    PlayerWeapons& weapons = *PlayerWeaponsComponent;
    const PlayerWalker& walker = *FPSWalkerComponent;
    // While one of these holds, the pull is frozen where it stands: no timer is advanced and
    // nothing is released.
    if (!fireOnRelease || ammo <= 0 || meleeActive || cameraRotating() ||
        weapons.displayingGrenade || walker.holdingObject || walker.hideWeapon || hideAnimState)
        return;
    // Letting go of the grenade key withdraws the pull request, so this same frame can already go
    // on to the release below.
    if (isGrenadeWeapon() && !InputComponent->held(InputSignal::Grenade))
        weapons.pullGrenadeState = false;
    const bool wantsPull = (fireHeld() && !weapons.offhandThrowActive) ||
                           (isGrenadeWeapon() && weapons.pullGrenadeState);
    // Both the wait since the last shot and the wait since the last release must be over, so a new
    // pull cannot cut into either.
    const bool pulling =
        wantsPull && now() >= shootStartTime + fireRate && now() >= releaseTimer + releaseTime;
    if (pulling) {
        // The hold is capped at maxHoldTime and turned into a share from 0 to 1: held 0.5 s of 2 s
        // gives 0.25. A weapon with no maxHoldTime counts as fully held, which also avoids
        // dividing by zero.
        fireHoldTimer = std::min(fireHoldTimer + world().clock.deltaTime, maxHoldTime);
        fireHoldMult = maxHoldTime > 0.0f ? fireHoldTimer / maxHoldTime : 1.0f;
        // startPull sets both flags, so it runs once per pull. release clears the first and
        // finishRelease the second, so the next pull waits for both.
        if (!pullAnimState && !releaseAnimState) startPull();
        return;
    }
    // A quick tap still goes through the whole pull, because release waits until pullTime after
    // startPull.
    if (fireOnReleaseState && now() >= pullTimer + pullTime && readyDelayPassed()) release();
    if (!fireOnReleaseState && now() >= releaseTimer + releaseTime) finishRelease();
}

void WeaponBehavior::startPull() {
    trigger(WeaponAnimatorComponent, "Pull");
    if (tpWeaponAnimType == BowBodyAnimations) {
        if (BodyModel* body = PlayerCharacterComponent.get()) body->setTrigger("BowPull");
        if (!FPSWalkerComponent->prone) trigger(tpBowAnim, "BowPull");
    }
    if (doCamPullAnim1) playCameraAnimation(CamPullAnim1speed, "CamMeleeSwingRight");
    if (doCamPullAnim2) playCameraAnimation(CamPullAnim2speed, "CamSwitch");
    if (AudioSource* other = otherfx.get(); other && pullSnd) {
        other->clip = pullSnd;
        other->play();
    }
    pullTimer = now();
    pullAnimState = true;
    releaseAnimState = true;
    fireOnReleaseState = true;
    // Drops a shot still pending from an earlier release, so that it cannot go off during this
    // pull.
    doReleaseFire = false;
}

// Starts the releaseTime wait but does not fire; finishRelease does that. During a reload the
// animations are skipped, yet the state still moves on.
void WeaponBehavior::release() {
    pullAnimState = false;
    releaseTimer = now();
    if (!(doReload && isReloadInProgress())) {
        trigger(WeaponAnimatorComponent, "Fire");
        if (tpWeaponAnimType == ThrowBodyAnimation)
            if (BodyModel* body = PlayerCharacterComponent.get()) body->setTrigger("Throw");
        trigger(tpBowAnim, "Release");
        if (doCamReleaseAnim1) playCameraAnimation(CamReleaseAnim1speed, "CamMeleeSwingRight");
        if (doCamReleaseAnim2) playCameraAnimation(CamReleaseAnim2speed, "CamSwitch");
    }
    fireOnReleaseState = false;
}

// Reached again on each idle frame, so releaseAnimState makes sure that one pull yields one shot.
// If a reload is running, the pull ends without a shot.
void WeaponBehavior::finishRelease() {
    if (releaseAnimState) {
        if (!(doReload && isReloadInProgress())) {
            doReleaseFire = true;
            if (AudioSource* other = otherfx.get()) other->stop();
        }
        releaseAnimState = false;
    }
    // The off-hand grenade has left the hand: the inventory goes back to the previous weapon.
    PlayerWeapons& weapons = *PlayerWeaponsComponent;
    if (weapons.offhandThrowActive && isGrenadeWeapon()) weapons.grenadeThrownState = true;
}

void WeaponBehavior::playCameraAnimation(float speed, std::string_view name) {
    if (Animator* camera = CameraAnimatorComponent.get()) {
        camera->speed = speed;
        camera->setTrigger(name);
    }
}

// ---- the quick melee ----

void WeaponBehavior::quickMelee() {
    if (quickMeleeWanted()) {
        // Set before Fire so that dispatchFire, later in this frame, does not treat held fire as a
        // second attack.
        meleeActive = true;
        lastMeleeTime = now();
        meleeBlendState = true;
        lastFireTime = 0.0;
        nextFireTime = 0.0;
        stopSequence("Reload");
        IronsightsComponent->reloading = false;
        if (AudioSource* other = otherfx.get()) other->clip = nullptr;
        Fire();
    }
    if (meleeActive && now() >= lastMeleeTime + meleeAttackTime) {
        meleeActive = false;
        if (!reloadsWholeMagazine()) meleeBlendState = false;
    }
}

// The melee starts on its key, or on held fire when magazine and reserve are both empty and
// meleeIfNoAmmo is set. It is refused while another swing, a shot, a pull, a burst or an off-hand
// throw is under way.
bool WeaponBehavior::quickMeleeWanted() const {
    const PlayerWalker& walker = *FPSWalkerComponent;
    const PlayerInput& input = *InputComponent;
    const LookControl* look = MouseLookComponent.get();
    const bool lookingLowEnough = !look || look->pitch() > LowestMeleePitch || allowDownwardMelee;
    if (!offhandMeleeAttack || walker.holdingObject || walker.hideWeapon || cameraRotating() ||
        !lookingLowEnough)
        return false;
    const bool dryFire = meleeIfNoAmmo && bulletsLeft == 0 && ammo == 0 && fireHeld();
    if (!input.held(InputSignal::Melee) && !dryFire) return false;
    return !meleeActive && now() >= shootStartTime + fireRate &&
           now() >= lastMeleeTime + meleeAttackTime &&
           !PlayerWeaponsComponent->offhandThrowActive && fireHoldMult == 0.0f &&
           readyDelayPassed() && !walker.proneMove && !burstState;
}

// ---- from the fire input to Fire ----

void WeaponBehavior::dispatchFire() {
    // Held fire serves ordinary weapons; weapons that fire on release wait for doReleaseFire from
    // finishRelease instead.
    const bool wantsToFire = (fireHeld() && !fireOnRelease && !meleeActive) ||
                             (fireOnRelease && doReleaseFire && !waterFireState);
    if (!wantsToFire) {
        // Letting go of the input rearms both latches, which is what allows the next single shot
        // or burst.
        semiState = false;
        burstHold = false;
        return;
    }
    if (semiAuto) {
        if (semiState) return;
        Fire();
        semiState = true;
    } else if (burstFire) {
        // burstHold keeps a held trigger from starting another burst. With 0 of 3 shots fired it
        // becomes true and stays so until the input is released.
        if (burstState || burstHold) return;
        burstState = true;
        burstHold = burstShotsFired < burstShots;
    } else {
        Fire(); // the rate of fire is kept inside Fire
    }
}

void WeaponBehavior::runBurst() {
    if (!burstState || !burstFire) return;
    if (!canShoot || isReloadInProgress() || switchInProgress() || !readyDelayPassed()) {
        burstState = false;
        burstShotsFired = 0;
    }
    // Fire is called on each frame until burstShotsFired reaches burstShots; after that both burst
    // fields are reset for the next press.
    if (burstShotsFired < burstShots) {
        Fire();
        return;
    }
    burstState = false;
    burstShotsFired = 0;
}

} // namespace rl
