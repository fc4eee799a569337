// The looks of a gun shot: the muzzle flash with its light and smoke, the barrel smoke that
// lingers after a string of shots, the ejected shell and the tracer, and the flash and light
// fading out afterwards.
#include "weapons/WeaponBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "fps/CameraRig.h"
#include "fps/ImpactEffects.h"
#include "fps/LookControl.h"
#include "fps/ObjectPool.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerVitals.h"
#include "fps/PlayerWalker.h"
#include "fps/ShellEjector.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponInternals.h"

namespace rl {

using namespace weaponInternals;

namespace {

constexpr float MuzzleLightIntensity = 8.0f;
constexpr float BarrelSmokeDelay = 0.45f;
constexpr float StillFiringSeconds = 0.1f;
// Compared with the shell's x scale in third-person view: above it the shell shrinks, below it the
// shell gets extra push, and at exactly 3 it grows without the push.
constexpr float BigShellScale = 3.0f;
constexpr float BigThirdPersonShellShrink = 0.65f;
constexpr float SmallThirdPersonShellGrowth = 1.5f;
constexpr float SmallThirdPersonShellPush = 1.5f;

int emissionCount(const ParticleSystem& particles) {
    return static_cast<int>(std::lround(particles.emissionRate));
}

} // namespace

// In third-person view the effects wait while the muzzle is switched off.
Sequence WeaponBehavior::waitForMuzzle(bool evenWhileReloading) {
    // In first-person view this ends at once. A reload also ends the wait unless
    // evenWhileReloading is set, so flash, shell and tracer go ahead during a reload while the
    // barrel smoke keeps waiting.
    while (!muzzActive && thirdPerson() && (evenWhileReloading || !isReloadInProgress()))
        co_await nextFrame();
}

// The third-person point, when set, overrides the offsets. Otherwise x and y move along the
// camera's own axes but z follows weaponLookDirection, so the point keeps to the gun when gun and
// camera point apart.
Vec3 WeaponBehavior::effectAnchor(const Vec3& offset, float forward, bool dropSideAndUp) const {
    if (thirdPerson() && thirdPersonSmokePos) return thirdPersonSmokePos->position();
    const Transform* camera = mainCamTransform.get();
    if (!camera) return Vec3(0.0f);
    const Vec3 side =
        dropSideAndUp ? Vec3(0.0f) : camera->right() * offset.x + camera->up() * offset.y;
    return camera->position() + side + camera->forward() * forward + weaponLookDirection * offset.z;
}

bool WeaponBehavior::deadZoneAiming() const {
    const LookControl* look = MouseLookComponent.get();
    return look && look->dzAiming;
}

// ---- the muzzle flash ----

Sequence WeaponBehavior::MuzzFlash() {
    if (!muzzleFlash) co_return;
    co_await waitForMuzzle(false);
    const bool underWater = FPSWalkerComponent && FPSWalkerComponent->holdingBreath;
    if (!underWater) {
        lightMuzzle();
        puffMuzzleSmoke();
    }
    // The flag goes up before the sequence starts, so further shots do not start a second one;
    // BarrelSmoke lowers it at both of its ends.
    if (useBarrelSmoke && barrelSmokeParticles && bulletsJustFired >= barrelSmokeShots &&
        !barrelSmokeActive) {
        barrelSmokeActive = true;
        startSequence("BarrelSmoke", BarrelSmoke());
    }
    showFlash(underWater);
}

// In first-person view a shot sets the light back to full, however far fadeMuzzleLight had dimmed
// it.
void WeaponBehavior::lightMuzzle() {
    Light* light = muzzleLightComponent.get();
    if (!light || thirdPerson()) return;
    light->setEnabled(true);
    light->intensity = MuzzleLightIntensity;
}

void WeaponBehavior::puffMuzzleSmoke() {
    ParticleSystem* smoke = muzzleSmokeParticles.get();
    if (!useMuzzleSmoke || !smoke) return;
    muzzleSmokeColor.a = muzzleSmokeAlpha;
    if (MeshRenderer* look = muzzleSmokeComponent.get())
        look->material.tintColour = muzzleSmokeColor;
    smoke->transform().setPosition(effectAnchor(muzzleSmokeOffset, smokeForward, zoomed()));
    smoke->emit(emissionCount(*smoke));
}

// Leaves the tint in muzzleFlashColor, whose alpha fadeMuzzleFlash then lowers frame by frame.
// Only under water does the colour come from the inventory; the alpha is drawn afresh either way.
void WeaponBehavior::showFlash(bool underWater) {
    Colour colour;
    if (underWater)
        if (const PlayerWeapons* weapons = PlayerWeaponsComponent.get()) {
            colour = weapons->waterMuzzleFlashColor;
        }
    colour.a = Random::range(0.4f, 0.5f);
    muzzleFlashColor = colour;
    MeshRenderer* flash =
        (firedSecondBarrel() ? muzzleRendererComponent2 : muzzleRendererComponent).get();
    if (flash) {
        flash->material.tintColour = colour;
        flash->setEnabled(true);
    }
    // The random roll keeps repeated flashes from looking alike. In third-person view it is added
    // to the current rotation, in first-person view it replaces it.
    const float roll = Random::range(0.0f, 360.0f);
    if (thirdPerson()) {
        if (MeshRenderer* tp = TPmuzzleRenderer.get()) tp->transform().rotate(math::Forward, roll);
    } else {
        muzzleFlash->setLocalRotation(math::angleAxis(roll, math::Forward));
    }
}

// Called each frame by the update pass.
void WeaponBehavior::fadeMuzzleFlash() {
    const float dt = world().clock.deltaTime;
    MeshRenderer* first = muzzleRendererComponent.get();
    MeshRenderer* second = doubleGun ? muzzleRendererComponent2.get() : nullptr;
    const bool showing = (first && first->enabled()) || (second && second->enabled());
    if (!showing) return;
    // With a reduction of 5 per second and a frame of 0.02 s, an alpha of 0.45 drops to 0.35.
    if (muzzleFlashColor.a > 0.0f)
        muzzleFlashColor.a = std::max(0.0f, muzzleFlashColor.a - muzzleFlashReduction * dt);
    for (MeshRenderer* flash : {first, second}) {
        if (!flash || !flash->enabled()) continue;
        // Both barrels share one alpha, so a flash still fading on one barrel brightens again when
        // the other fires.
        flash->material.tintColour.a = muzzleFlashColor.a;
        if (muzzleFlashColor.a <= 0.0f) flash->setEnabled(false);
    }
}

void WeaponBehavior::fadeMuzzleLight() {
    Light* light = muzzleLightComponent.get();
    if (!light) return;
    // Zeroing the intensity as well keeps a half-faded light from coming back when the view
    // changes.
    if (thirdPerson()) {
        light->setEnabled(false);
        light->intensity = 0.0f;
        return;
    }
    if (!light->enabled()) return;
    if (light->intensity > 0.0f && now() > shootStartTime + muzzleLightDelay)
        light->intensity =
            std::max(0.0f, light->intensity - muzzleLightReduction * world().clock.deltaTime);
    // Tested after the fade, so the light goes off in the very frame it reaches zero.
    if (light->intensity <= 0.0f) light->setEnabled(false);
}

// ---- barrel smoke ----

Sequence WeaponBehavior::BarrelSmoke() {
    co_await waitForMuzzle(true);
    co_await wait(BarrelSmokeDelay);
    // Read after both waits, so they do not use up barrelSmokeDuration.
    const double started = world().clock.time;
    while (world().clock.time < started + barrelSmokeDuration) {
        if (barrelSmokeInterrupted()) {
            barrelSmokeActive = false;
            co_return;
        }
        // Smoke holds back between the shots of a string: with the trigger held and a shot at
        // 1.00, nothing is emitted until 1.10. The duration keeps running meanwhile.
        const bool stillFiring =
            fireHeld() && now() < shootStartTime + StillFiringSeconds && !isReloadInProgress();
        if (!stillFiring) emitBarrelSmokeNow();
        co_await nextFrame();
    }
    barrelSmokeActive = false;
}

// An interruption ends the smoke for good instead of pausing it. A melee attack counts only until
// meleeAttackTime has passed, even if meleeActive is still set.
bool WeaponBehavior::barrelSmokeInterrupted() const {
    const PlayerWalker* walker = FPSWalkerComponent.get();
    const PlayerWeapons* weapons = PlayerWeaponsComponent.get();
    return (meleeActive && now() < lastMeleeTime + meleeAttackTime) ||
           (walker && walker->sprintActive) || (weapons && weapons->offhandThrowActive);
}

void WeaponBehavior::emitBarrelSmokeNow() {
    ParticleSystem* smoke = barrelSmokeParticles.get();
    if (!smoke) return;
    smoke->transform().setPosition(
        effectAnchor(barrelSmokeOffset, smokeForward, zoomed() && !deadZoneAiming()));
    // Frames still come at time scale 0, and each would add another burst to the frozen smoke.
    if (world().clock.timeScale > 0.0f) smoke->emit(emissionCount(*smoke));
}

// ---- the shell ----

Sequence WeaponBehavior::SpawnShell() {
    co_await waitForMuzzle(false);
    if (shellEjectDelay > 0.0f) co_await wait(shellEjectDelay);
    // Looked up after the waits, so the shell leaves from where the gun is now, not where it was
    // when the shot began.
    Transform* from = shellEjectPoint();
    ObjectPool* pool = objectPool();
    if (!from || !pool) co_return;
    GameObject* spent = pool->spawn(shellRBPoolIndex, from->position(), from->rotation());
    if (!spent) co_return;
    shellEjectPos = from;
    ShellEjector* ejector = spent->getComponent<ShellEjector>();
    if (ejector) handOverShell(*ejector);
    if (shellEjectPosition && shellEjectPosition->parent())
        spent->transform().setParent(shellEjectPosition->parent(), true);
    const bool tp = thirdPerson();
    // In third-person view a scale of 4 becomes 2.6 and a scale of 2 becomes 3.
    const float shrinkOrGrow =
        shellScale.x > BigShellScale ? BigThirdPersonShellShrink : SmallThirdPersonShellGrowth;
    spent->transform().setLocalScale(tp ? shellScale * shrinkOrGrow : shellScale);
    // The random factors run from 0.7 to 1.1 sideways, 0.6 to 1.1 up and 0.4 to 0.6 forward, so
    // shells do not all follow one path.
    shellEjectDirection = {shellSide * (0.7f + 0.4f * Random::value()),
                           shellUp * (0.6f + 0.5f * Random::value()),
                           shellForward * (0.4f + 0.2f * Random::value())};
    Vec3 impulse;
    if (tp) {
        tpShellDir = from->transformDirection(shellEjectDirection);
        impulse = tpShellDir * shellForce *
                  (shellScale.x < BigShellScale ? SmallThirdPersonShellPush : 1.0f);
    } else {
        const Transform* holder = weaponObj ? &weaponObj->transform() : from;
        impulse = holder->transformDirection(shellEjectDirection) * shellForce;
    }
    // Comes last, once the shell has its owner, parent and scale.
    if (ejector) ejector->InitializeShell(impulse);
}

// In third-person view there is no fallback: an unset point gives null and SpawnShell ejects
// nothing. In first-person view the zoom point goes before the second barrel's, except while
// dead-zone aiming.
Transform* WeaponBehavior::shellEjectPoint() const {
    if (thirdPerson()) return shellEjectPositionTP.get();
    if (shellEjectPositionZoom && zoomed() && !deadZoneAiming())
        return shellEjectPositionZoom.get();
    if (firedSecondBarrel() && shellEjectPosition2) return shellEjectPosition2.get();
    return shellEjectPosition.get();
}

// Shells come from a pool and may have served another weapon, so the fields are written anew at
// each ejection. Without PlayerWeapons, rideSeconds keeps its former value.
void WeaponBehavior::handOverShell(ShellEjector& ejector) const {
    ejector.playerObj = playerObj;
    ejector.dzAiming = deadZoneAiming();
    ejector.playerRigidbody = componentOf<Rigidbody>(playerObj);
    ejector.weapon = const_cast<WeaponBehavior*>(this);
    ejector.rigidBody = ejector.gameObject().getComponent<Rigidbody>();
    ejector.vitals = FPSPlayerComponent;
    ejector.gunObj = const_cast<GameObject*>(&gameObject());
    ejector.rotateUp = shellRotateUp;
    ejector.rotateSide = shellRotateSide;
    ejector.duration = static_cast<float>(shellDuration);
    ejector.poolIndex = shellRBPoolIndex;
    if (const PlayerWeapons* weapons = PlayerWeaponsComponent.get())
        ejector.rideSeconds =
            deadZoneAiming() ? weapons->shellDzParentTime : weapons->shellParentTime;
}

// ---- the tracer ----

Sequence WeaponBehavior::EmitTracers(Vec3 tracerDirection) {
    // The direction is passed by value because this wait can span frames, in which the next pellet
    // overwrites the weapon's own direction.
    co_await waitForMuzzle(false);
    ImpactEffects* effects = WeaponEffectsComponent.get();
    if (!effects) co_return;
    if (thirdPerson()) {
        const Vec3 start = thirdPersonSmokePos ? thirdPersonSmokePos->position() : origin;
        effects->BulletTracers(lookDirection + tracerDirection, start, tracerDistTp, 0.0f, true);
        co_return;
    }
    effects->BulletTracers(weaponLookDirection + tracerDirection,
                           effectAnchor(tracerOffset, smokeForward, false), tracerDist,
                           tracerSwimDist, true);
}

} // namespace rl
