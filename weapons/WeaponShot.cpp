// The shot sequence: melee swings, the gun's kick and ammunition, then each pellet cast as a
// ray, swung as a blade or launched from the object pool, and the resolution of what it hit.
#include "weapons/WeaponBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "fps/BodyModel.h"
#include "fps/CameraRig.h"
#include "fps/GrenadeFuse.h"
#include "fps/ImpactEffects.h"
#include "fps/LookControl.h"
#include "fps/ObjectPool.h"
#include "fps/PlayerVitals.h"
#include "fps/PlayerWalker.h"
#include "weapons/ActionCamerReady.h"
#include "weapons/ArrowObject.h"
#include "weapons/KitSignals.h"
#include "weapons/LaunchedProjectile.h"
#include "weapons/ShotAlarm.h"
#include "weapons/ShotDamage.h"
#include "weapons/WeaponInternals.h"
#include "weapons/WeaponPoolSlots.h"

namespace rl {

using namespace weaponInternals;

namespace {

constexpr float SprintMeleeWait = 0.15f;
constexpr float MissedAimDistance = 20.0f;
// A hit from the chest nearer than this is taken as it is, without asking the camera.
constexpr float CloseThirdPersonHit = 1.5f;
constexpr float ThirdPersonOriginShare = 0.9f;
constexpr float DeadZoneSpawnForward = 0.5f;
constexpr int MostFleshEffects = 3;
constexpr float FleshEffectPullBack = 0.2f;
// The kit's player stands on its feet; its chest is this far below the top of its capsule.
constexpr float ChestBelowTop = 0.8f;
constexpr float MaxProjectileSpin = 10.0f;
constexpr float ArrowHiddenNearClip = 0.1f;
constexpr float ArrowHiddenSeconds = 0.2f;
constexpr float GrenadeFuseExtra = 0.2f;

} // namespace

Sequence WeaponBehavior::FireOneShot() {
    invoke("FireDetection", 2.0f);
    if (ShotAlarm* alarm = world().services.find<ShotAlarm>()) alarm->playerFired(world());
    Input::requestRumble({0.3f, 0.7f, 0.12f}); // the kick, in the hands
    // Copied before the waits, since meleeActive may change while the sequence is suspended.
    const bool quickMelee = meleeActive;
    const bool melee = isMelee() || quickMelee;
    const PlayerWalker* walker = FPSWalkerComponent.get();
    if (quickMelee && walker && walker->sprintActive) co_await wait(SprintMeleeWait);
    // Starts afresh for each shot, because showImpact uses it to limit the flesh effects of all
    // its pellets together.
    hitCount = 0;
    if (melee) {
        swingMelee(quickMelee);
        // The blade is cast only after this delay, so the hit falls within the swing and not at
        // its start.
        co_await wait(quickMelee      ? offhandMeleeDelay
                      : thirdPerson() ? tpMeleeSwingDelay
                                      : meleeSwingDelay);
        firePellets(melee, quickMelee);
        co_return;
    }
    spendAndAnimate();
    firePellets(melee, quickMelee);
    // The view climbs once the pellets are away, so they go where the player aimed.
    if (useWeaponKick) WeaponKick();
}

void WeaponBehavior::swingMelee(bool quickMelee) {
    BodyModel* body = PlayerCharacterComponent.get();
    // Normal swings alternate: swingSide false swings left and sets it, and the next swing goes
    // right and clears it. A backstab chance forces the right swing, while a quick melee goes left
    // and leaves the order alone.
    const bool left =
        quickMelee || (!swingSide && !kitSignals::backstabChance(FPSPlayerComponent.get()));
    if (!left) {
        playCameraAnimation(1.7f, "CamMeleeSwingRight");
        trigger(WeaponAnimatorComponent, "MeleeSwingRight");
        if (body) body->setTrigger("SwingRight");
        swingSide = false;
        return;
    }
    playCameraAnimation(1.6f, "CamMeleeSwingLeft");
    if (quickMelee) {
        trigger(WeaponAnimatorComponent, "Melee");
        if (body) body->setTrigger("OffhandMelee");
        return;
    }
    trigger(WeaponAnimatorComponent, "MeleeSwingLeft");
    if (body) body->setTrigger("SwingLeft");
    swingSide = true;
}

void WeaponBehavior::spendAndAnimate() {
    if (useWeaponKick) {
        // The trigger is chosen before the flip, so it belongs to the barrel firing now;
        // afterwards isFire2 names the next one.
        trigger(WeaponAnimatorComponent, doubleGun && isFire2 ? "Fire2" : "Fire");
        if (doubleGun) isFire2 = !isFire2;
    }
    // A weapon that reloads spends from its magazine, any other straight from the ammunition it
    // carries.
    if (doReload)
        --bulletsLeft;
    else
        --ammo;
    if (burstFire) ++burstShotsFired;
    if (BodyModel* body = PlayerCharacterComponent.get()) body->setTrigger("Fire");
    if (tpUseShotgunAnims) trigger(tpShotgunAnim, "Pump");
    trigger(tpPistolAnim, "Fire");
}

bool WeaponBehavior::firedSecondBarrel() const {
    // isFire2 names the barrel of the next shot, so the last one used the other.
    return doubleGun && !isFire2;
}

// ---- pellets ----

// A melee swing never launches anything, even from a bow.
void WeaponBehavior::firePellets(bool melee, bool quickMelee) {
    // projectilePoolIndex goes before the weapon's own index; if both are 0, the pellet is cast as
    // a ray.
    const int launched = projectilePoolIndex != 0 ? projectilePoolIndex : ownProjectilePoolIndex;
    for (int pellet = 0; pellet < projectileCount; ++pellet) {
        // Set before aimFrame, which reads it to find where this pellet's line of sight ends.
        direction = SprayDirection();
        const AimFrame aim = aimFrame();
        if (melee) {
            swingPellet(aim, quickMelee);
            // A quick melee strikes once, whatever projectileCount says.
            if (quickMelee) break;
        } else if (launched == 0) {
            castPellet(aim);
        } else {
            launchPellet(aim, launched);
            // One slow-motion bullet carries the final kill, however many pellets a shot has.
            if (launched == WeaponPool::FinalShotBullet) break;
        }
    }
}

// Measures the view for one pellet and also sets lookDirection, the line from the chest to the
// point aimed at, which the third-person cast and tracer use. Without a camera or player it
// returns a default frame and leaves lookDirection as it was.
WeaponBehavior::AimFrame WeaponBehavior::aimFrame() {
    AimFrame aim;
    const Transform* camera = mainCamTransform.get();
    const GameObject* player = playerObj.get();
    if (!camera || !player) return aim;
    aim.camera = camera->position();
    aim.forward = camera->forward();
    aim.chest = chestPoint();
    aim.cameraToChest = math::distance(aim.camera, aim.chest);
    aim.playerToCamera = math::distance(player->transform().position(), aim.camera);
    const Vec3 along = aim.forward + direction;
    // The ray starts ahead of the camera by the distance to the chest, so things between a
    // third-person camera and the player are not taken as the aim point.
    const auto seen =
        Physics::raycast(aim.camera + aim.forward * aim.cameraToChest, along, range, bulletMask);
    // On a miss a point along the view stands in. As along adds two directions of about unit
    // length, it lies roughly 40 units out when they agree.
    const Vec3 aimPoint = seen ? seen->point : aim.camera + along * MissedAimDistance;
    lookDirection = math::normalizeSafe(aimPoint - aim.chest);
    return aim;
}

Vec3 WeaponBehavior::chestPoint() const {
    const GameObject* player = playerObj.get();
    if (!player) return Vec3(0.0f);
    const Transform& t = player->transform();
    const CharacterController* body = capsule.get();
    const float height = body ? body->height() : 1.8f;
    const float top = body ? body->center().y + height * 0.5f : height;
    // A capsule 2 high centred at 1 has its top at 2 and gives a chest at 1.2. Crouched to 1.2 the
    // same sum would give 0.4, so half the height, 0.6, is used instead.
    return t.position() + t.up() * std::max(top - ChestBelowTop, height * 0.5f);
}

void WeaponBehavior::castPellet(const AimFrame& aim) {
    std::optional<RaycastHit> hit;
    Vec3 hitDirection = weaponLookDirection + direction;
    // Third person asks the chest first. A hit closer than 1.5 stands, so cover right before the
    // player stops the shot; a farther one is cast again along the view, to land where the camera
    // points. If the chest ray finds nothing, the pellet hits nothing.
    if (thirdPerson()) {
        const auto near = Physics::raycast(aim.chest, lookDirection, range, bulletMask);
        if (near && near->distance < CloseThirdPersonHit) {
            hit = near;
            hitDirection = lookDirection;
        } else if (near) {
            hitDirection = aim.forward + direction;
            // Starts at nine tenths of the way from camera to player, such as 2.7 for a distance
            // of 3, which skips most of what lies behind the player.
            hit = Physics::raycast(aim.camera +
                                       aim.forward * (ThirdPersonOriginShare * aim.playerToCamera),
                                   hitDirection, range, bulletMask);
        }
    } else {
        // direction already follows the weapon's forward axis; dead-zone aiming also leans it
        // towards weaponLookDirection.
        const Vec3 along = deadZoneAiming() ? weaponLookDirection + direction : direction;
        hit = Physics::raycast(aim.camera, along, range, bulletMask);
    }
    if (hit) {
        HitObject(*hit, hitDirection, false);
        // Water is struck itself, then a second ray from its surface looks for something below.
        // That second hit deals damage but shows no impact.
        if (hit->collider && hit->collider->gameObject().compareTag("Water"))
            if (const auto below = Physics::raycast(hit->point, direction, range, liquidMask))
                HitObject(*below, direction, true);
    }
    if (useTracers) startSequence("EmitTracers", EmitTracers(direction));
}

void WeaponBehavior::swingPellet(const AimFrame& aim, bool quickMelee) {
    rangeAmt = quickMelee ? offhandMeleeRange : range;
    const CharacterController* body = capsule.get();
    // The blade is a sphere of 0.3 times the body's radius: 0.12 for a radius of 0.4.
    const float radius = (body ? body->radius() : 0.4f) * 0.3f;
    const float heightReach =
        rangeAmt * kitSignals::heightModifier(FPSWalkerComponent.get()) * 0.5f;
    std::optional<RaycastHit> hit;
    Vec3 hitDirection = direction;
    if (thirdPerson()) {
        const float zoom = CameraControlComponent ? CameraControlComponent->zoomDistance : 0.0f;
        hitDirection = aim.forward;
        // The third-person camera stands back by the zoom distance, so that is added to keep the
        // reach measured from the player.
        hit = Physics::sphereCast(aim.camera, radius, aim.forward, rangeAmt + zoom + heightReach,
                                  bulletMask);
        // If the sphere finds nothing, a thin ray tries again without the extra reach for height.
        if (!hit) hit = Physics::raycast(aim.camera, aim.forward, rangeAmt + zoom, bulletMask);
    } else {
        const Vec3 along = weaponLookDirection + direction;
        hit = Physics::sphereCast(aim.camera, radius, along, rangeAmt + heightReach, bulletMask);
        if (!hit) hit = Physics::raycast(aim.camera, along, rangeAmt, bulletMask);
    }
    if (hit) HitObject(*hit, hitDirection, false);
}

// Takes a projectile from the pool, clears its old motion, hands over this shot's values and
// throws it. The order matters: velocities are zeroed before the spin and launch, and the pull of
// the shot is read before it is reset.
void WeaponBehavior::launchPellet(const AimFrame& aim, int poolIndex) {
    ObjectPool* pool = objectPool();
    const Transform* camera = mainCamTransform.get();
    if (!pool || !camera) return;
    const float forward = thirdPerson()      ? ThirdPersonOriginShare * aim.playerToCamera
                          : deadZoneAiming() ? DeadZoneSpawnForward
                                             : projSpawnForward;
    GameObject* launched =
        pool->spawn(poolIndex, aim.camera + aim.forward * forward, camera->rotation());
    if (!launched) return;
    projectile = launched;
    projBody = launched->getComponent<Rigidbody>();
    auto* bullet = launched->getComponent<ArrowObject>();
    if (bullet && !thirdPerson()) rideActionCamera(*bullet);
    // The projectile starts close to the player and would otherwise strike the player's own
    // capsule.
    if (Collider* collider = launched->getComponentInChildren<Collider>())
        if (CharacterController* body = capsule.get()) Physics::ignoreCollision(*collider, *body);
    if (bullet) prepareBullet(*bullet, poolIndex);
    prepareLaunchedProjectile(*launched, poolIndex);
    Rigidbody* body = projBody.get();
    // A pooled body may still carry the velocity and spin of its last flight.
    if (body) {
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
    }
    // A pulled shot grows with the hold: force 20, multiplier 0.5 and minimum 5 give 15.
    projectileForceAmt =
        pullProjectileForce ? projectileForce * fireHoldMult + minimumProjForce : projectileForce;
    if (body && (projRotUp > 0.0f || projRotSide > 0.0f)) {
        // Raised before the torque is added, so that an earlier limit does not cut the spin short.
        body->setMaxAngularVelocity(MaxProjectileSpin);
        body->addRelativeTorque(math::Up * Random::range(projRotSide, 1.5f * projRotSide));
        body->addRelativeTorque(math::Right * Random::range(projRotUp, 1.5f * projRotUp));
    }
    // Holding longer shortens the fuse: a fuseTime of 3 gives 1.7 at a multiplier of 0.5, and just
    // 0.2 at 1.
    if (auto* fuse = launched->getComponent<GrenadeFuse>())
        fuse->fuseTime = fuseTime * (1.0f - fireHoldMult) + GrenadeFuseExtra;
    throwProjectile(*launched, aim.forward);
    // Reset only here, since the damage, speed, force and fuse above all depend on the hold.
    fireHoldTimer = 0.0f;
    fireHoldMult = 0.0f;
}

// Kept out of sight for its first moments, while it would fill the view.
float WeaponBehavior::launchedVisibleDelay() const {
    // The delay applies with a near clip plane under 0.1 or in third-person view, but not during
    // dead-zone aiming.
    const Camera* camera = componentOf<Camera>(mainCamTransform).get();
    const bool nearView = (camera && camera->nearClip < ArrowHiddenNearClip) || thirdPerson();
    return nearView && !deadZoneAiming() ? ArrowHiddenSeconds : 0.0f;
}

// Only a bullet that carries the action camera's points switches the view to it: the camera
// never comes back, so an arrow or a grenade must not take the player's view away.
void WeaponBehavior::rideActionCamera(ArrowObject& bullet) {
    ActionCamerReady* rig = actionCamerReady.get();
    if (!rig || !bullet.cameStartPos || !bullet.cameFollowPos) return;
    // The points must be in place before AactiveActionCam is called below.
    rig->getPos1 = bullet.cameStartPos;
    rig->getPos2 = bullet.cameFollowPos;
    rig->targetPoint = bullet.transform();
    rig->AactiveActionCam();
}

void WeaponBehavior::prepareBullet(ArrowObject& bullet, int poolIndex) {
    bullet.action = actionCamerReady;
    const Rigidbody* aimed = targetRoot.get();
    // Written even when nothing is aimed at, so a reused bullet does not keep its former target.
    bullet.target = aimed ? &aimed->transform() : nullptr;
    bullet.InitializeProjectile();
    // These follow InitializeProjectile so that the values of this shot have the last word over
    // whatever it sets.
    bullet.damageAddAmt = bullet.damageAdd * fireHoldMult;
    bullet.velFactor = fireHoldMult;
    bullet.objectPoolIndex = poolIndex;
    bullet.visibleDelay = launchedVisibleDelay();
    bullet.attackerPosition = mainCamTransform ? mainCamTransform->position() : Vec3(0.0f);
}

void WeaponBehavior::prepareLaunchedProjectile(GameObject& launched, int poolIndex) {
    auto* arrow = launched.getComponent<LaunchedProjectile>();
    if (!arrow) return;
    arrow->visibleDelay = launchedVisibleDelay();
    arrow->damage = meleeActive ? offhandMeleeDamage : static_cast<float>(damage);
    arrow->damageAddAmt = arrow->damageAdd * fireHoldMult;
    arrow->velFactor = fireHoldMult;
    arrow->objectPoolIndex = poolIndex;
    arrow->attackerPosition = mainCamTransform ? mainCamTransform->position() : Vec3(0.0f);
    arrow->attacker = transform();
    arrow->effects = WeaponEffectsComponent;
    arrow->vitals = FPSPlayerComponent;
}

// The shot sequence leaves the launch to each projectile: an arrow or bullet flies itself,
// anything else (a grenade) is thrown at the launch force.
void WeaponBehavior::throwProjectile(GameObject& launched, const Vec3& forward) {
    // Tested first, so an object with both components is left to its ArrowObject and is not
    // launched a second time.
    if (launched.getComponent<ArrowObject>()) return;
    if (auto* arrow = launched.getComponent<LaunchedProjectile>()) {
        arrow->Launch(forward, projectileForceAmt);
        return;
    }
    if (Rigidbody* body = projBody.get()) body->setVelocity(forward * projectileForceAmt);
}

// Zooming divides the spread by 3, or by 5 in a selected semi-automatic mode, which halves it
// unzoomed; crouching takes a further quarter off. A shotSpread of 0.06, zoomed and crouched in
// automatic fire, gives 0.015.
Vec3 WeaponBehavior::SprayDirection() {
    const bool semiSelected = fireModeSelectable && semiAuto;
    float base = shotSpread;
    if (zoomed() && !isMelee())
        base = shotSpread / (semiSelected ? 5.0f : 3.0f);
    else if (semiSelected)
        base = shotSpread * 0.5f;
    const PlayerWalker* walker = FPSWalkerComponent.get();
    shotSpreadAmt = base * (walker && walker->crouched ? 0.75f : 1.0f);
    float growth = 1.0f;
    // The growth stays at 1.2 up to shotsBeforeRecoil, then climbs with the string. With
    // shotsBeforeRecoil 3 and aimDirRecoilIncrease 2, a count of 5 gives 3 to the power 0.6, about
    // 1.93.
    if (useRecoilIncrease)
        growth = bulletsJustFired <= shotsBeforeRecoil
                     ? 1.2f
                     : std::pow(static_cast<float>(bulletsJustFired - shotsBeforeRecoil + 1),
                                1.2f / aimDirRecoilIncrease);
    const float r1 = Random::value();
    const float r2 = Random::value();
    // Random values from 0 to 1 become offsets from -1 to 1 beside a forward part of 1. A growth
    // of 1.2 on a spread of 0.015 strays at most 0.018 per axis, about one degree.
    const Vec3 local(growth * shotSpreadAmt * (1.0f - 2.0f * r1),
                     growth * shotSpreadAmt * (1.0f - 2.0f * r2), 1.0f);
    // Third person spreads around the camera's axes, first person around the weapon's. With
    // neither, the direction stays along the world's axes.
    const Transform* frame = thirdPerson() ? mainCamTransform.get()
                             : weaponObj   ? &weaponObj->transform()
                                           : nullptr;
    return frame ? frame->transformDirection(local) : local;
}

// ---- what a pellet hit ----

void WeaponBehavior::HitObject(const RaycastHit& hit, const Vec3& directionArg, bool isSecondCast) {
    // Applies one hit: push, damage, then impact effects. showImpact relies on this test, as it
    // uses the collider unchecked.
    if (!hit.collider) return;
    // The push is scaled to the physics step, so its effect stays equal: force 200 becomes 100 at
    // a step of 0.02 and 200 at 0.01, and either way force times step is 2.
    if (Rigidbody* body = hit.rigidbody; body && body->useGravity())
        body->addForceAtPosition(static_cast<float>(force) * directionArg /
                                     (world().clock.fixedDeltaTime * 100.0f),
                                 hit.point);
    damageAmt = meleeActive ? offhandMeleeDamage : static_cast<float>(damage);
    GameObject& struck = hit.collider->gameObject();
    const Vec3 attackerPosition = mainCamTransform ? mainCamTransform->position() : Vec3(0.0f);
    // The hit time is updated only when the struck object reports that it took the damage.
    if (damageStruckObject(struck, {damageAmt, directionArg, attackerPosition, &transform()}))
        if (PlayerVitals* vitals = FPSPlayerComponent.get()) vitals->UpdateHitTime();
    if (isSecondCast) return;
    showImpact(hit);
}

void WeaponBehavior::showImpact(const RaycastHit& hit) {
    ImpactEffects* effects = WeaponEffectsComponent.get();
    const bool melee = isMelee() || meleeActive;
    GameObject& struck = hit.collider->gameObject();
    if (struck.compareTag("Flesh") || struck.compareTag("AnimalHit")) {
        // Counted even without an effects component. From the fourth flesh hit of a shot on, no
        // effect is shown, so a burst of pellets does not pile them up.
        ++hitCount;
        const Transform* camera = mainCamTransform.get();
        // Moves the effect 0.2 back towards the camera, so it is not buried in the body.
        const Vec3 pullBack = camera ? camera->forward() * FleshEffectPullBack : Vec3(0.0f);
        if (effects && hitCount <= MostFleshEffects)
            effects->ImpactEffect(*hit.collider, hit.point - pullBack, false, melee, hit.normal);
        return;
    }
    if (!effects) return;
    effects->ImpactEffect(*hit.collider, hit.point, false, melee, hit.normal);
    // A trigger has no solid surface to carry a mark, so it gets the impact effect alone.
    if (!hit.collider->isTrigger()) effects->BulletMarks(hit, melee);
}

} // namespace rl
