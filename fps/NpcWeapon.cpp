/*
 * Carries an NPC's attack from a request to the damage it does. An accepted request starts a
 * sequence that checks the owner's target before each shot, plays the effects and then goes one of
 * two ways, a ray or a bite. Both ways end in the player's vitals or in another object's
 * DamageReceiver.
 */
#include "fps/NpcWeapon.h"

#include <limits>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "fps/DamageReceiver.h"
#include "fps/PlayerVitals.h"
#include "fps/TargetRegistry.h"

namespace rl {

void NpcWeapon::onCreate() {
    auto* source = gameObject().addComponent<AudioSource>();
    source->spatialBlend = 1.0f;
    source->maxDistance = 120.0f;
    firefx = source;
}

void NpcWeapon::onEnable() {
    if (!owner) owner = gameObject().getComponent<NpcBrain>();
}

void NpcWeapon::onDisable() {
    stopSequence("Burst");
}

void NpcWeapon::Fire() {
    const float now = static_cast<float>(world().clock.time);
    // The running burst blocks a second one; readyTime_ matters after a burst was stopped early,
    // when the last shot's recovery still has to pass.
    if (isFiring() || now < readyTime_) return;
    startSequence("Burst", burst());
}

Sequence NpcWeapon::burst() {
    for (int shot = 0; shot < burstShots; ++shot) {
        // Looked up again for each shot, because the owner can vanish or lose its target during
        // the wait.
        NpcBrain* brain = owner.get();
        if (!brain || !brain->targetHolds()) break;
        fireOneShot();
        readyTime_ = static_cast<float>(world().clock.time) + fireRate;
        // The wait follows the last shot too: with 3 shots and a fireRate of 0.15 they fall at
        // about 0, 0.15 and 0.30 s, and the burst ends near 0.45 s.
        co_await wait(fireRate);
    }
}

void NpcWeapon::fireOneShot() {
    NpcBrain& brain = *owner;
    ++shotsFired;
    playShotEffects();
    if (biteRange > 0.0f)
        bite(brain);
    else
        shootRay(brain);
}

void NpcWeapon::playShotEffects() {
    if (firefx && fireSnd) {
        firefx->pitch = Random::range(0.95f, 1.0f);
        firefx->playOneShot(fireSnd, fireVol);
    }
    if (muzzleFlash) muzzleFlash->play();
}

void NpcWeapon::shootRay(NpcBrain& brain) {
    const Vec3 eye = brain.eyePoint();
    const Vec3 aim = brain.lastVisibleTargetPosition - eye;
    const float aimDistance = glm::length(aim);
    // Too short an aim has no direction to divide out. The shot has already been counted and its
    // effects played.
    if (aimDistance < 1e-4f) return;
    // The spread is added to a unit vector, so its effect grows with distance: 0.03 strays at most
    // about 3 m at 100 m.
    const Vec3 direction = glm::normalize(aim / aimDistance + Random::insideUnitSphere() * spread);

    // The nearest hit that is not the shooter itself.
    const RaycastHit* nearest = nullptr;
    const auto hits = Physics::raycastAll(eye, direction, range, brain.searchMask);
    for (const RaycastHit& hit : hits) {
        // The ray starts at the shooter's own eye, so without this skip its own colliders could
        // stop the shot.
        if (!hit.transform || hit.transform->isChildOf(transform())) continue;
        if (!nearest || hit.distance < nearest->distance) nearest = &hit;
    }
    if (!nearest) return;
    Transform* player = brain.playerTransform.get();
    const bool onPlayer = player && (nearest->transform->isChildOf(*player) ||
                                     nearest->collider == brain.leanCollider.get());
    if (onPlayer)
        hurtPlayer(brain);
    else
        DamageReceiver::applyToHit(*nearest, damage, direction, eye, &transform(), false);
}

void NpcWeapon::bite(NpcBrain& brain) {
    if (math::distance(brain.eyePoint(), brain.lastVisibleTargetPosition) > biteRange) return;
    if (brain.targetIsPlayer() || brain.targetIsLeanPoint()) return hurtPlayer(brain);
    NpcBrain* prey = brain.TargetAIComponent.get();
    if (!prey) return;
    if (auto* receiver = prey->gameObject().getComponent<DamageReceiver>())
        receiver->ApplyDamage(damage, transform().forward(), transform().position(), &transform(),
                              false, false);
}

void NpcWeapon::hurtPlayer(NpcBrain& brain) {
    GameObject* player = brain.playerObj.get();
    PlayerVitals* vitals = player ? player->getComponent<PlayerVitals>() : nullptr;
    if (vitals) vitals->ApplyDamage(damage, &transform());
}

} // namespace rl
