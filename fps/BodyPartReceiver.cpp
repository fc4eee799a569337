/*
 * Routes a hit on one body zone to the damage receiver on its character's object, then adds the
 * zone's own feedback. Hits by the player are scaled and may carry a body part; other hits pass
 * through unscaled and without one. The close-kill effect reads the receiver's hit points, so it
 * has to run after the damage is applied. headShotState limits that effect to once per enable of
 * the zone.
 */
#include "fps/BodyPartReceiver.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "fps/DamageReceiver.h"
#include "fps/PositionalAudio.h"
#include "fps/TargetRegistry.h"

namespace rl {

void DamageZone::onEnable() {
    myTransform = &gameObject();
    thisRigidBody = gameObject().getComponent<Rigidbody>();
    headShotState = false;
}

bool DamageZone::characterIsActive() const {
    NpcBrain* brain = character();
    return brain && brain->isActiveAndEnabled();
}

DamageReceiver* DamageZone::receiver() const {
    NpcBrain* brain = character();
    return brain ? brain->gameObject().getComponent<DamageReceiver>() : nullptr;
}

// A player's hit of 30 on a zone with a multiplier of 2 arrives as 60, while the same hit from
// another character stays 30. Both pass the zone's own rigid body, so a ragdoll can be pushed at
// the part that was struck.
void DamageZone::ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                             Transform* attacker, bool isPlayer, bool isExplosion) {
    DamageReceiver* target = receiver();
    if (!target) {
        Log::info("Body part " + gameObject().path() +
                  " has no reference to its character component");
        return;
    }
    if (!isPlayer) {
        target->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion,
                            thisRigidBody.get(), damageForce);
        return;
    }
    const float scaled = damage * damageMultiplier;
    if (const auto part = locatedPart())
        target->ApplyDamageWithBodyPart(scaled, attackDir, attackerPos, *part, attacker, true,
                                        isExplosion, thisRigidBody.get(), damageForce);
    else
        target->ApplyDamage(scaled, attackDir, attackerPos, attacker, true, isExplosion,
                            thisRigidBody.get(), damageForce);
    playHeadShot();
    closeKillEffect(*target, attackerPos, isExplosion);
}

void DamageZone::playHeadShot() const {
    PositionalAudio::PlayClipAt(world(), headShot, transform().position(),
                                {1.0f, 1.0f, 1.0f, 1.0f, 500.0f});
}

void DamageZone::closeKillEffect(const DamageReceiver& target, const Vec3& attackerPos,
                                 bool isExplosion) {
    // Explosions are left out, and a kill from exactly 15 units no longer counts as close.
    if (!headShot || headShotState || target.hitPoints > 0.0f || isExplosion) return;
    if (math::distance(attackerPos, transform().position()) >= CloseKillDistance) return;
    playHeadShot();
    if (Random::value() <= sloMoKillChance)
        if (NpcBrain* brain = character()) brain->startPlayerBulletTime(sloMoTime);
    headShotState = true;
}

} // namespace rl
