/*
 * Flies the final bullet to its target while holding game time slowed. Enabling the object starts
 * a flight, and InitializeProjectile resets what the previous one left behind. Each frame update
 * steers, renews the slowdown and sets the velocity, while fixedUpdate searches the stretch the
 * next physics step will cover and ends the flight on a strike or on arrival. Both stop as soon as
 * flying_ is cleared. The bullet then goes back to the pool, either at once or after RestTimeScale
 * has restored the slowdown factor.
 */
#include "weapons/ArrowObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "fps/BodyPartReceiver.h"
#include "fps/ObjectPool.h"
#include "fps/TargetRegistry.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "weapons/ActionCamerReady.h"
#include "weapons/FinalShotFlags.h"
#include "weapons/FinalShotTarget.h"
#include "weapons/SlowMotion.h"
#include "weapons/SmoothFollow.h"
#include "weapons/WeaponInternals.h"

namespace rl {

using namespace weaponInternals;

namespace {

// Past the aim point the look-ahead reaches this much further, so a target that moved a hair
// since the aim probe saw it is still met.
constexpr float ArrivalMargin = 0.5f;
// Makes the rays of successive steps overlap slightly, so nothing slips between them.
constexpr float StepMargin = 0.05f;
constexpr float EffectSeconds = 3.0f;

// An empty prefab or a failed instantiation simply gives no effect.
void makeEffect(World& world, const Prefab& effect, const Vec3& at) {
    if (!effect) return;
    if (GameObject* made = instantiate(effect, {nullptr, at, Quat(1, 0, 0, 0)}))
        world.destroy(made, EffectSeconds);
}

} // namespace

// The delayed calls below use these same names as strings, so a rename has to be made in both
// places.
void ArrowObject::onCreate() {
    expose("BulletBackOff", [this] { BulletBackOff(); });
    expose("normalTime", [this] { normalTime(); });
    expose("RestTimeScale", [this] { RestTimeScale(); });
    // Recorded while the part is still attached; attachBack needs this pose after a flight has
    // dropped it.
    if (GameObject* back = bulletBack.get()) {
        backLocalPosition_ = back->transform().localPosition();
        backLocalRotation_ = back->transform().localRotation();
    }
}

// A launch: the flight starts frozen in time for everyone but the bullet and its camera.
void ArrowObject::onEnable() {
    GlobalConstant::timeReset = false;
    GlobalConstant::isLastBullet = true;
    flying_ = true;
    restPending_ = false;
    touched_.clear();
    distance = math::distance(transform().position(), targetPoint());
    if (SlowMotion* slow = world().services.find<SlowMotion>())
        launchSlowdown_ = slow->slowdownFactor();
    slowDown();
}

void ArrowObject::onDisable() {
    // A reused bullet must not receive delayed calls left over from an earlier flight.
    cancelInvoke();
}

void ArrowObject::InitializeProjectile() {
    hit = false;
    falling = false;
    isActionRelease = false;
    world().services.local<FinalShotFlags>().isFastPoint = false;
    showBody(false);
    startTime = static_cast<float>(world().clock.time);
    if (Rigidbody* body = myRigidbody.get()) {
        // update drives the body by velocity, which a kinematic body would not follow in the usual
        // way.
        body->setKinematic(false);
        body->interpolation = RigidbodyInterpolation::Interpolate;
    }
    gameObject().tag = "Untagged";
    if (ObjectPool* pool = world().findObjectOfType<ObjectPool>())
        transform().setParent(&pool->transform(), true);
    // Set after the change of parent, which keeps the world pose and could otherwise alter the
    // local scale.
    transform().setLocalScale(scale);
    attachBack();
    setObjectActive(trail1, true);
    setObjectActive(trail2, false);
    DeleteEmptyObj();
}

void ArrowObject::DeleteEmptyObj() {
    GameObject* empty = emptyObject.get();
    if (!empty) return;
    if (ObjectPool* pool = world().findObjectOfType<ObjectPool>())
        empty->transform().setParent(&pool->transform(), true);
    world().destroy(empty);
}

// A reused bullet gets back the part its last flight dropped.
void ArrowObject::attachBack() {
    GameObject* back = bulletBack.get();
    if (!back) return;
    back->transform().setParent(&transform(), false);
    back->transform().setLocalPositionAndRotation(backLocalPosition_, backLocalRotation_);
    // endFlight switches off a part that was still attached, so it has to be switched on again.
    back->setActive(true);
}

// The part is detached with its world pose kept, so it stays behind while the bullet flies on with
// the second trail.
void ArrowObject::BulletBackOff() {
    setObjectActive(trail1, false);
    setObjectActive(trail2, true);
    if (GameObject* back = bulletBack.get()) back->transform().setParent(nullptr, true);
}

// Only raises a flag. The next update sees it, drops the back part if it is still attached, sets
// isFastPoint and changes to ReleasedSlowdown.
void ArrowObject::normalTime() {
    isActionRelease = true;
}

void ArrowObject::RestTimeScale() {
    GlobalConstant::timeReset = true;
    if (SlowMotion* slow = world().services.find<SlowMotion>())
        slow->setSlowdownFactor(launchSlowdown_);
    if (restPending_) {
        // Cleared before recycling, so a repeated call cannot return the bullet to the pool twice.
        restPending_ = false;
        ObjectPool::recycle(gameObject());
    }
}

Vec3 ArrowObject::targetPoint() const {
    const GameStateHandler* state = GameStateHandler::Instance();
    // Without a game state the aim moves along with the bullet, moveDir ahead of it, so the bullet
    // keeps its heading.
    return state ? state->targetPositionForBullet : transform().position() + moveDir;
}

void ArrowObject::slowDown() {
    if (SlowMotion* slow = world().services.find<SlowMotion>()) slow->DoSlowmotionStep();
}

void ArrowObject::slowDown(float factor) {
    if (SlowMotion* slow = world().services.find<SlowMotion>()) {
        // The factor outlasts this call, which is why onEnable saves the launch value and
        // RestTimeScale puts it back.
        slow->setSlowdownFactor(factor);
        slow->DoSlowmotionStep();
    }
}

// The step is taken again every frame, so nothing else (not even a pause) moves the time scale
// while the bullet flies.
void ArrowObject::update() {
    if (!flying_) return;
    const Vec3 aim = targetPoint();
    if (target) transform().lookAt(aim);
    const Vec3 toAim = aim - transform().position();
    distance = glm::length(toAim);
    // At the aim point itself the last direction is kept, since dividing by zero would spoil the
    // velocity.
    if (distance > 0.0f) moveDir = toAim / distance;
    if (isActionRelease) {
        if (GameObject* back = bulletBack.get(); back && back->transform().parent())
            back->transform().setParent(nullptr, true);
        world().services.local<FinalShotFlags>().isFastPoint = true;
        slowDown(ReleasedSlowdown);
    } else {
        slowDown();
        scheduleRelease();
    }
    // Only its steering turns it; a weapon's spin is no use to a bullet.
    if (Rigidbody* body = myRigidbody.get()) {
        body->setVelocity(moveDir * force);
        body->setAngularVelocity(Vec3(0.0f));
    }
    // The body stays hidden for visibleDelay seconds after InitializeProjectile: with a start at
    // 10 and a delay of 0.2 it appears from 10.2.
    if (world().clock.time >= startTime + visibleDelay) showBody(true);
}

// Timed from the first frame of the flight, on game time.
void ArrowObject::scheduleRelease() {
    // update asks for this every frame; the check keeps a pending call from being queued again.
    if (!isInvoking("BulletBackOff")) invoke("BulletBackOff", BackOffDelay);
    if (!isInvoking("normalTime")) invoke("normalTime", ReleaseDelay);
}

void ArrowObject::fixedUpdate() {
    if (!flying_) return;
    distance = math::distance(transform().position(), targetPoint());
    // With force 50 and a fixed step of 0.02 this gives 1.05. At distance 5 the ray reaches 1.05;
    // at distance 0.8 the bullet is arriving and the ray reaches 1.3, past the aim point.
    const float step = force * world().clock.fixedDeltaTime + StepMargin;
    const bool arriving = distance <= step;
    lookAhead(arriving ? distance + ArrivalMargin : step);
    // lookAhead may have struck the target and ended the flight already, and it must not be ended
    // twice.
    if (flying_ && arriving) {
        Log::warning("ArrowObject: reached the aim point without meeting its target");
        endFlight(true);
    }
}

// What lies on the path of this physics step, nearest first: the target ends the flight,
// anything else is passed through.
void ArrowObject::lookAhead(float reach) {
    std::vector<RaycastHit> contacts =
        Physics::raycastAll(transform().position(), moveDir, reach, rayMask);
    // Sorted so that things in front of the target are touched first and things behind it are not
    // touched at all.
    std::sort(contacts.begin(), contacts.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    for (const RaycastHit& contact : contacts) {
        // The bullet's own colliders can lie on the ray and must not count as contacts.
        if (!contact.collider || contact.collider->transform().isChildOf(transform())) continue;
        auto* zone = contact.collider->gameObject().getComponent<DamageZone>();
        if (zone && isTarget(*zone)) {
            strike(contact, *zone);
            return;
        }
        touch(contact);
    }
}

// A living character's part; with a recorded target, only that character's.
bool ArrowObject::isTarget(const DamageZone& zone) const {
    const NpcBrain* character = zone.character();
    if (!character || !zone.characterIsActive()) return false;
    return !target || &character->transform() == target.get();
}

void ArrowObject::touch(const RaycastHit& contact) {
    const std::uint64_t id = contact.collider->id();
    // Overlapping rays meet the same collider on several steps; remembering its id gives one
    // effect per collider and flight.
    if (std::find(touched_.begin(), touched_.end(), id) != touched_.end()) return;
    touched_.push_back(id);
    makeEffect(world(), bulletparticle, contact.point);
    if (ActionCamerReady* rig = action.get()) rig->enemyTargeted = target;
}

void ArrowObject::strike(const RaycastHit& contact, DamageZone& zone) {
    hitTime = static_cast<float>(world().clock.time);
    hitCol = contact.collider;
    // Moved to the contact before the damage is dealt, because ApplyDamage is handed this
    // transform.
    transform().setPosition(contact.point);
    makeEffect(world(), bulletparticle, contact.point);
    if (ActionCamerReady* rig = action.get()) rig->enemyTargeted = target;
    // Only a collider with this tag starts the slow fall and makes the bullet wait for
    // RestTimeScale. Any other hit on the target still deals damage, but the bullet is recycled at
    // once.
    const bool counted = contact.collider->gameObject().compareTag("AnimalHit");
    if (counted) startTargetsFall(zone, contact.point);
    zone.ApplyDamage(damage + damageAddAmt, transform().forward(), attackerPosition, &transform(),
                     true, false);
    if (contact.rigidbody) contact.rigidbody->setKinematic(true);
    endFlight(counted);
}

// Needs a zone that has a character, which isTarget has checked before strike is called.
void ArrowObject::startTargetsFall(DamageZone& zone, const Vec3& at) {
    if (FinalShotTarget* fall = world().services.find<FinalShotTarget>())
        fall->startDeathAnimation(*zone.character());
    slowDown(StrikeSlowdown);
    GlobalConstant::actionCameStop = true;
    // strike has just set enemyTargeted, so the camera turns from the bullet to the character
    // here.
    if (ActionCamerReady* rig = action.get())
        if (SmoothFollow* follow = rig->smothfollow.get()) follow->target = rig->enemyTargeted;
    makeEffect(world(), bloodFx, at);
}

// Out of sight at once. The bullet stays in the world until it has asked for normal time: a
// delayed call on an object put back in the pool would never come.
void ArrowObject::endFlight(bool awaitNormalTime) {
    flying_ = false;
    // A late call would otherwise swap the trails or raise the release flag after the flight is
    // over.
    cancelInvoke("BulletBackOff");
    cancelInvoke("normalTime");
    if (Rigidbody* body = myRigidbody.get()) body->setVelocity(Vec3(0.0f));
    showBody(false);
    setObjectActive(trail1, false);
    setObjectActive(trail2, false);
    // A part already dropped is left where it is; only one still attached is hidden with the
    // bullet.
    if (GameObject* back = bulletBack.get(); back && back->transform().parent() == &transform())
        back->setActive(false);
    if (awaitNormalTime) {
        restPending_ = true;
        invoke("RestTimeScale", RestDelay);
    } else {
        ObjectPool::recycle(gameObject());
    }
}

void ArrowObject::showBody(bool on) {
    setRendererEnabled(myMeshRenderer, on);
}

void ArrowObject::registerValues() {
    // The names are the keys by which these values are looked up; flying has no member pointer and
    // is worked out through its accessor.
    FieldTable<ArrowObject>()
        .field("hit", &ArrowObject::hit)
        .field("falling", &ArrowObject::falling)
        .field("damage", &ArrowObject::damage)
        .field("damageAdd", &ArrowObject::damageAdd)
        .field("force", &ArrowObject::force)
        .field("damageAddAmt", &ArrowObject::damageAddAmt)
        .field("hitTime", &ArrowObject::hitTime)
        .field("startTime", &ArrowObject::startTime)
        .field("objectPoolIndex", &ArrowObject::objectPoolIndex)
        .field("velFactor", &ArrowObject::velFactor)
        .field("visibleDelay", &ArrowObject::visibleDelay)
        .field("moveDir", &ArrowObject::moveDir)
        .field("distance", &ArrowObject::distance)
        .field("isActionRelease", &ArrowObject::isActionRelease)
        .computed("flying", [](ArrowObject& a) { return a.flying(); })
        .registerAs("ArrowObject");
}

} // namespace rl
