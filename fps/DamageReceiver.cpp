/*
 * Takes a character from hit to death. Both ApplyDamage entry points pack their arguments into a
 * Hit and go through receive(), which picks a new target, subtracts hit points, refreshes the
 * health bar and records the hit, in that order. When no hit points are left it has the brain
 * count the death first, then die() raises onDie and presents the body. Presentation disables the
 * brain and may deactivate the object, so whatever needs a working character must come before it.
 * Ray hits enter through applyToHit(), which picks the receiver or zone on the struck object.
 */
#include "fps/DamageReceiver.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "fps/BodyPartReceiver.h"
#include "fps/CharacterHitObserver.h"
#include "fps/HealthBarWidget.h"
#include "fps/PositionalAudio.h"
#include "fps/TargetRegistry.h"
#include "fps/WaveSpawner.h"

namespace rl {
namespace {

// Below this share of its starting health a character turns against whoever hurts it.
constexpr float TurnOnAttackerHealthShare = 0.65f;
// Multiplies the damage of a melee hit from behind: a hit of 5 takes 160 hit points.
constexpr float BackstabFactor = 32.0f;

} // namespace

// The starting health used by turnAgainstAttacker() is whatever hitPoints holds at each enable, so
// set hitPoints before enabling. An AIComponent assigned beforehand is kept.
void DamageReceiver::onEnable() {
    initialHitPoints = hitPoints;
    if (!AIComponent) AIComponent = gameObject().getComponent<NpcBrain>();
}

void DamageReceiver::ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                                 Transform* attacker, bool isPlayer, bool isExplosion,
                                 Rigidbody* hitBody, float bodyForce) {
    receive({damage, attackDir, attackerPos, attacker, isPlayer, isExplosion, hitBody, bodyForce},
            std::nullopt);
}

void DamageReceiver::ApplyDamageWithBodyPart(float damage, const Vec3& attackDir,
                                             const Vec3& attackerPos, BodyPart part,
                                             Transform* attacker, bool isPlayer, bool isExplosion,
                                             Rigidbody* hitBody, float bodyForce) {
    receive({damage, attackDir, attackerPos, attacker, isPlayer, isExplosion, hitBody, bodyForce},
            part);
}

void DamageReceiver::receive(const Hit& hit, std::optional<BodyPart> part) {
    // A dead character ignores further hits, which keeps the death from being counted or presented
    // twice.
    if (hitPoints <= 0.0f) return;
    const float healthBefore = hitPoints;
    // Runs before the damage and with the old health, so the hit that crosses the threshold does
    // not turn the character; the next one does.
    turnAgainstAttacker(hit, healthBefore);
    if (hit.isPlayer && gameObject().compareTag("NPC"))
        if (auto* observer = world().services.find<CharacterHitObserver>())
            observer->playerHitFriend();
    takeHitPoints(hit);
    updateHealthBar(part);
    lastAttackDirection = hit.attackDir;
    lastAttackerPosition = hit.attackerPos;
    lastHitWasExplosion = hit.isExplosion;
    if (NpcBrain* brain = AIComponent.get())
        brain->attackedTime = static_cast<float>(world().clock.time);
    if (hitPoints > 0.0f) return;
    if (NpcBrain* brain = AIComponent.get())
        brain->countDeath(*this, part);
    else
        Log::error("DamageReceiver " + gameObject().path() + " has no character to count");
    die(hit);
}

void DamageReceiver::turnAgainstAttacker(const Hit& hit, float healthBefore) {
    NpcBrain* brain = AIComponent.get();
    if (!brain || brain->damaged || brain->huntPlayer) return;
    // With 100 starting hit points the limit is 65. A hit of 40 at full health leaves 60 without a
    // reaction, and the following hit passes this test.
    if (healthBefore >= TurnOnAttackerHealthShare * initialHitPoints) return;
    if (hit.isExplosion || !hit.attacker) return;
    if (hit.isPlayer) {
        if (brain->ignoreFriendlyFire) return;
        brain->aimAtPlayer();
        // The old character target is dropped so that it does not linger beside the player as
        // target.
        brain->TargetAIComponent.reset();
        brain->playerAttacked = true;
        brain->damaged = true;
        return;
    }
    // The attacker's transform may be a child such as a weapon, so its brain is searched for up
    // the hierarchy. Characters of the same faction never turn on each other here.
    NpcBrain* attacker = hit.attacker->gameObject().getComponentInParent<NpcBrain>();
    if (!attacker || attacker == brain || attacker->factionNum == brain->factionNum) return;
    brain->target = &attacker->gameObject();
    brain->TargetAIComponent = attacker;
    brain->targetEyeHeight = attacker->eyeHeight;
    brain->damaged = true;
}

void DamageReceiver::takeHitPoints(const Hit& hit) {
    // A hit that is fatal without any bonus ends here at exactly zero, so it neither triggers the
    // backstab slow motion nor reports a surviving character.
    if (hitPoints - hit.damage <= 0.0f) {
        hitPoints = 0.0f;
        return;
    }
    NpcBrain* brain = AIComponent.get();
    // Only reached when the plain damage would not kill. The multiplied damage may take hitPoints
    // below zero, which is why death is tested with <= 0 everywhere.
    if (hit.isPlayer && brain && brain->playerIsBehind && brain->playerWeaponIsMelee()) {
        hitPoints -= BackstabFactor * hit.damage;
        if (sloMoBackstab) brain->startPlayerBulletTime(sloMoBackstabTime);
        return;
    }
    hitPoints -= hit.damage;
    if (!hit.isPlayer) return;
    if (auto* observer = world().services.find<CharacterHitObserver>())
        observer->playerHitCharacter();
}

// Only a located hit looks the bar up; an unlocated one refreshes a bar that is already known. The
// value is cut to a whole number, so 0.5 hit points show as 0 on a living character.
void DamageReceiver::updateHealthBar(std::optional<BodyPart> part) {
    if (part) {
        if (!eNPCHealthBar) eNPCHealthBar = gameObject().getComponent<HealthBarWidget>();
        if (!eNPCHealthBar) {
            Log::info("HEalthBarisNull");
            return;
        }
        eNPCHealthBar->setValue(static_cast<int>(hitPoints));
        if (auto* observer = world().services.find<CharacterHitObserver>())
            observer->bodyPartHit(*part);
        eNPCHealthBar->show();
        return;
    }
    if (!eNPCHealthBar) return;
    eNPCHealthBar->setValue(static_cast<int>(hitPoints));
    eNPCHealthBar->show();
}

// ---- death ----

void DamageReceiver::die(const Hit& hit) {
    onDie.raise();
    NpcBrain* brain = AIComponent.get();
    if (brain && brain->vocalFx) brain->vocalFx->stop();
    presentDeath(hit);
    if (brain && hit.isPlayer && Random::value() <= sloMoDeathChance)
        brain->startPlayerBulletTime(sloMoDeathTime);
}

void DamageReceiver::presentDeath(const Hit& hit) {
    Animator* animator = gameObject().getComponentInChildren<Animator>();
    switch (dieWith) {
    case DieWith::EnableRagdoll:
        if (ragdollActive) break;
        Log::info("RagDoll Die");
        ragdollActive = true;
        // The animator must stop before the bodies are released, or it would keep writing the pose
        // over the physics.
        if (animator) animator->setEnabled(false);
        for (Rigidbody* body : gameObject().getComponentsInChildren<Rigidbody>())
            body->setKinematic(false);
        // The push comes after the bodies stop being kinematic, since a kinematic body does not
        // respond to forces.
        if (hit.hitBody) hit.hitBody->addForce(hit.attackDir * hit.bodyForce, ForceMode::Impulse);
        break;
    case DieWith::InstantiateRagdoll:
        Log::info("DIE");
        if (deadReplacement)
            deadReplacement(world(), {nullptr, transform().position(), transform().rotation()});
        break;
    case DieWith::Animation:
        if (animator) animator->setTrigger("Death");
        break;
    }
    if (dieSound) PositionalAudio::PlayClipAt(world(), dieSound, transform().position(), {});
    leaveRegistries();
    if (NpcBrain* brain = AIComponent.get()) brain->setEnabled(false);
    // Deactivated last, after the replacement has copied the position and rotation. Without a
    // replacement the object stays visible.
    if (dieWith == DieWith::InstantiateRagdoll && deadReplacement) gameObject().setActive(false);
}

// Takes the dead character out of the target registry, using the brain's own reference before
// searching the world, and out of its spawner if it was spawned.
void DamageReceiver::leaveRegistries() {
    NpcBrain* brain = AIComponent.get();
    if (!brain) return;
    TargetRegistry* registry = brain->NPCRegistryComponent.get();
    if (!registry) registry = TargetRegistry::find(world());
    if (registry) registry->unregisterNpc(*brain);
    if (brain->spawned && brain->NPCSpawnerComponent)
        brain->NPCSpawnerComponent->unregisterSpawn(*brain);
}

// ---- routing a ray hit ----

bool DamageReceiver::applyToHit(const RaycastHit& hit, float damage, const Vec3& direction,
                                const Vec3& attackerPos, Transform* attacker, bool isPlayer) {
    if (!hit.collider) return false;
    GameObject& object = hit.collider->gameObject();
    bool taken = false;
    // Requires an enabled brain. presentDeath() disables it, so a corpse no longer takes ray hits
    // here.
    if (auto* receiver = object.getComponent<DamageReceiver>();
        receiver && receiver->AIComponent && receiver->AIComponent->isActiveAndEnabled()) {
        receiver->ApplyDamage(damage, direction, attackerPos, attacker, isPlayer, false);
        taken = true;
    }
    if (auto* zone = object.getComponent<DamageZone>(); zone && zone->characterIsActive()) {
        zone->ApplyDamage(damage, direction, attackerPos, attacker, isPlayer, false);
        taken = true;
    }
    return taken;
}

} // namespace rl
