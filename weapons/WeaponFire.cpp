// Firing: whether the weapon may fire now, the shot's timing against the rate of fire on the
// audio clock, and the fire sound.
#include "weapons/WeaponBehavior.h"

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "fps/CameraRig.h"
#include "fps/PlayerWalker.h"
#include "fps/SightsControl.h"
#include "state/GlobalConstant.h"
#include "weapons/KillPrediction.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/ShotClock.h"

namespace rl {
namespace {

// Shots are accepted this share of the rate of fire after the last one, so a late frame does
// not lose a shot.
constexpr double EarlyShotShare = 0.8;
// Weapons faster than this time their shots on the audio clock.
constexpr float AudioClockFireRate = 0.3f;
// Lies far enough before the start of the clock that sums such as reloadEndTime + reloadTime are
// already past for ordinary reload times.
constexpr float ForgottenReloadTime = -16.0f;

} // namespace

// Runs the refusals first and reads the clock only for a shot that passed them. A melee attack
// skips the ammunition and reload tests but still obeys the rate limit.
void WeaponBehavior::Fire() {
    if (!meleeActive && outOfAmmoOrSemiDone()) return;
    if (GlobalConstant::isGameOver || GlobalConstant::isSuccess || cameraRotating() ||
        (disableFiring && thirdPerson()))
        return;
    if (refusedUnderWater()) return;
    if (!meleeActive && reloadBlocksFiring()) return;
    if (!readyToShoot()) return;
    readShotClock();
    if (rateLimited()) return;
    // A shot may be released slightly ahead of its time: with nextFireTime at 10.00 and
    // schedulingTime at 0.05 it goes from just after 9.95, its sound still set for 10.00.
    if (time > nextFireTime - schedulingTime) releaseShot();
}

bool WeaponBehavior::outOfAmmoOrSemiDone() const {
    return (bulletsLeft <= 0 && doReload) || (!doReload && ammo <= 0) || (semiAuto && semiState);
}

bool WeaponBehavior::refusedUnderWater() {
    const PlayerWalker* walker = FPSWalkerComponent.get();
    if (!walker || !walker->holdingBreath) return false;
    if (meleeActive || (fireableUnderwater && !walker->lowerGunForSwim)) return false;
    // Clearing cantFireState here keeps the empty click from repeating on each further call while
    // the trigger is held.
    if (cantFireState) {
        if (AudioSource* other = otherfx.get(); other && noammoSnd)
            other->playOneShot(noammoSnd, 1.0f);
        cantFireState = false;
        waterFireState = true;
    }
    return true;
}

bool WeaponBehavior::reloadBlocksFiring() const {
    if (!doReload && ammo > 0) return false;
    if (reloadsWholeMagazine()) return isReloadInProgress();
    if (bulletsLeft <= 0) return true;
    // A reload in batches can be broken off once two batches are loaded and reloadTime has passed
    // since reloadEndTime; with batches of 1, that takes 2 rounds.
    const bool mayInterrupt =
        bulletsLeft >= 2 * bulletsToReload && now() >= reloadEndTime + reloadTime;
    return isReloadInProgress() && !mayInterrupt;
}

// A release shot or melee attack overrides canShoot, a weapon switch and the recovery time, but
// the ready time counted from startTime holds for them too.
bool WeaponBehavior::readyToShoot() const {
    const bool mayShoot = (canShoot && !switchInProgress()) || doReleaseFire || meleeActive;
    const bool recovered =
        now() > recoveryTime + recoveryTimeAmt || thirdPerson() || doReleaseFire || meleeActive;
    return mayShoot && recovered && now() > startTime + readyTimeAmt;
}

void WeaponBehavior::readShotClock() {
    const double audioNow = audioClockNow(world());
    if (audioNow != oldTime && fireRate < AudioClockFireRate) {
        time = audioNow;
        audioDisabled = false;
        return;
    }
    time = world().clock.time;
    // The stored shot times belong to the audio clock and mean nothing on the world clock, so they
    // are zeroed once on the change. The flag keeps later calls from wiping the new times.
    if (audioDisabled) return;
    lastFireTime = 0.0;
    nextFireTime = 0.0;
    audioDisabled = true;
}

bool WeaponBehavior::rateLimited() {
    // With a fireRate of 0.1 and the last shot at 10.00, shots are refused until 10.08.
    if (time < lastFireTime + EarlyShotShare * fireRate) return true;
    // After a pause the cadence starts again from now.
    if (time > lastFireTime + firingPauseMinimumTime) nextFireTime = time;
    // In slow motion the shot clock can run ahead of the game, so the interval must also have
    // passed by now().
    return world().clock.timeScale < 1.0f && now() < shootStartTime + fireRate;
}

void WeaponBehavior::releaseShot() {
    playShotSound();
    // The planned time is stored, not the actual one, so small delays do not add up over a string.
    // This follows playShotSound, which still needs the old nextFireTime.
    lastFireTime = nextFireTime;
    nextFireTime += fireRate;
    if (!reloadsWholeMagazine()) forgetPartialReload();
    stopSequence("FireOneShot");
    startSequence("FireOneShot", FireOneShot());
    stopSequence("Reload");
    if (SightsControl* sights = IronsightsComponent.get()) sights->reloading = false;
    if (AudioSource* other = otherfx.get()) other->clip = nullptr;
    if (!isMelee() && !meleeActive) {
        // Counted before MuzzFlash starts, which compares the count with barrelSmokeShots.
        ++bulletsJustFired;
        startSequence("MuzzFlash", MuzzFlash());
        if (spawnShell) startSequence("SpawnShell", SpawnShell());
    }
    const PlayerWalker* walker = FPSWalkerComponent.get();
    if (walker && walker->holdingObject) return;
    shootStartTime = now();
    shooting = true;
    doReleaseFire = false;
}

void WeaponBehavior::playShotSound() {
    firePitch = Random::range(0.96f, 1.0f);
    AudioSource* fire = firefx.get();
    if (meleeActive) {
        if (fire && meleeSnd) fire->playOneShot(meleeSnd, fireVol);
        silentShots = true;
        return;
    }
    // A sound scheduled on the audio clock would not follow a changed time scale, so it plays at
    // once instead.
    if (world().clock.timeScale != 1.0f) {
        if (fire && fireSnd) fire->playOneShot(fireSnd, fireVol);
    } else {
        PlayerAltAutoFireSources(nextFireTime);
    }
    silentShots = initialSilentShots;
}

void WeaponBehavior::forgetPartialReload() {
    bulletsReloaded = 0;
    reloadStartTime = ForgottenReloadTime;
    reloadEndTime = ForgottenReloadTime;
    reloadLastStartTime = ForgottenReloadTime;
}

// Two sources taking turns let one automatic shot ring on under the next.
void WeaponBehavior::PlayerAltAutoFireSources(double playTime) {
    if (AudioSource* fire = firefx.get()) fire->clip = fireSnd;
    if (AudioSource* second = autoFireAsource2.get()) second->clip = fireSnd;
    AudioSource* source = (curAutofireAsource ? autoFireAsource1 : autoFireAsource2).get();
    if (source) {
        source->volume = fireVol;
        source->playScheduled(playTime);
    }
    // Flipped even when the chosen source is missing, so the turns go on.
    curAutofireAsource = !curAutofireAsource;
}

// Called by name through the delayed invoke that FireOneShot sets up.
void WeaponBehavior::FireDetection() {
    GlobalConstant::isFirstShootFire = true;
}

ActionType WeaponBehavior::CheckCondition(int bodyPart) const {
    const auto* prediction = world().services.find<KillPrediction>();
    return prediction ? prediction->predictKill(bodyPart) : ActionType::NoAction;
}

} // namespace rl
