// NpcBehaviour: hearing and sight (CanSeeTarget) and giving up or chasing a target.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "npc/NpcBehaviour.h"
#include "npc/PlayerWeaponSense.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {

constexpr float BlindSecondsAfterStart = 1.0f;
constexpr float PutDownDeafSeconds = 2.5f;
constexpr float ShotHeardSeconds = 2.0f;
constexpr float LeanThreshold = 0.1f;
constexpr float LeanMinimumDistance = 2.0f;
constexpr float BehindDot = -0.45f;

} // namespace

void NpcBehaviour::CanSeeTarget() {
    if (now() < spawnTime + BlindSecondsAfterStart) return;
    if (dropLostTarget()) return;
    if (listenAndTrackLean()) return;
    if (!sightTestApplies()) {
        targetVisible = false;
        return;
    }
    const Vec3 eye = eyePoint();
    targetPos = target->position() + target->up() * targetEyeHeight;
    targetDistance = math::distance(eye, targetPos);
    targetDirection = math::normalizeSafe(targetPos - eye);
    if (targetDistance > attackRangeAmt) {
        sightBlocked = true;
        targetVisible = false;
        return;
    }
    hits = Physics::raycastAll(eye, targetDirection, targetDistance, searchMask);
    // Nearest first, so that what stands in front decides.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    sightBlocked = false;
    if (playerSeenFromBehind()) {
        sightBlocked = true;
        playerIsBehind = true;
        targetVisible = false;
        return;
    }
    playerIsBehind = false;
    if (walkHits() == View::Clear)
        seeClearly();
    else
        seeBlocked();
}

// Step 2: a target that was switched off or deactivated is dropped.
bool NpcBehaviour::dropLostTarget() {
    const bool npcOff = TargetAIComponent && !TargetAIComponent->isActiveAndEnabled();
    const bool targetGone = target && !target.gameObject()->activeInHierarchy();
    if (!npcOff && !targetGone) return false;
    target = nullptr;
    TargetAIComponent.reset();
    targetVisible = false;
    heardTarget = false;
    return true;
}

// Step 3: hearing the player's gunfire and following the player's lean. True when the player
// was just heard: the step ends without a sight test.
bool NpcBehaviour::listenAndTrackLean() {
    if ((factionNum == 1 && !playerAttacked) || !playerCapsule() || !playerTransform) return false;
    const Vec3 playerPoint = playerTransform->position() + upVec * 0.25f * playerCapsuleHeight();
    const float d = math::distance(eyePoint(), playerPoint);
    if (huntPlayer) {
        aimAtPlayer();
    } else if (!heardPlayer && playerIsHeard(d)) {
        WeaponBehaviorComponent = currentPlayerWeapon(*this);
        if (targetIsLeanPoint()) {
            targetEyeHeight = 0.0f;
            pursueTarget = true;
        } else {
            aimAtPlayer();
        }
        timeout = now() + AlertSeconds;
        heardPlayer = true;
        return true;
    }
    if (d < attackRangeAmt) trackLean(d);
    return false;
}

bool NpcBehaviour::playerIsHeard(float distanceToPlayer) const {
    if (now() <= playerPutDownTime() + PutDownDeafSeconds) return false;
    if (distanceToPlayer >= listenRange) return false;
    if (target && !targetIsPlayer() && !targetIsLeanPoint()) return false;
    const std::optional<HeardShot> shot = lastPlayerShot(*this);
    return shot && now() < shot->shootStartTime + ShotHeardSeconds && !shot->silent;
}

void NpcBehaviour::trackLean(float distanceToPlayer) {
    const float lean = std::abs(playerLeanAmount());
    const bool hitRecently = now() < attackedTime + AlertSeconds;
    if (distanceToPlayer > LeanMinimumDistance && lean > LeanThreshold && targetIsPlayer() &&
        leanPoint && (hitRecently || heardPlayer)) {
        target = leanPoint;
        targetEyeHeight = 0.0f;
    }
    if ((distanceToPlayer < LeanMinimumDistance || lean < LeanThreshold) && targetIsLeanPoint())
        aimAtPlayer();
}

// Step 4: only the player, the lean point or a living NPC are looked at.
bool NpcBehaviour::sightTestApplies() const {
    if (!target) return false;
    if (targetIsPlayer() || targetIsLeanPoint()) return true;
    return TargetAIComponent && TargetAIComponent->isActiveAndEnabled();
}

// Step 8: the player behind the soldier's back goes unseen unless the soldier is alert.
bool NpcBehaviour::playerSeenFromBehind() const {
    if (huntPlayer || now() < timeout || now() <= attackedTime + AlertSeconds) return false;
    if (!targetIsPlayer() || heardPlayer || playerSprinting()) return false;
    return glm::dot(targetDirection, transform().forward()) < BehindDot;
}

// Step 9: the first hit that decides wins.
NpcBehaviour::View NpcBehaviour::walkHits() {
    const bool guardsPlayer = factionNum == 1 && !playerAttacked;
    for (const RaycastHit& hit : hits) {
        if (!hit.transform) continue;
        const bool onTarget = hit.transform->isChildOf(*target);
        if (!onTarget && !hit.transform->isChildOf(transform())) return View::Blocked;
        if (guardsPlayer && hit.collider &&
            (hit.collider == playerCapsule() || hit.collider == leanCollider.get()))
            return View::Blocked;
        if (onTarget) {
            attackHit = hit;
            return View::Clear;
        }
    }
    return View::Clear;
}

// Step 10: nothing is seen before the player's first shot has been registered.
void NpcBehaviour::seeClearly() {
    pursueTarget = targetIsLeanPoint();
    if (!GlobalConstant::isFirstShootFire) return;
    targetVisible = true;
    if (!targetIsLeanPoint()) onClearView();
}

// Step 11: a blocked view still hears a nearby target NPC that has just fired.
void NpcBehaviour::seeBlocked() {
    sightBlocked = true;
    if (TargetAIComponent && !huntPlayer && TargetAIComponent->attackTime > now() &&
        math::distance(transform().position(), target->position()) < listenRange) {
        timeout = now() + AlertSeconds;
        heardTarget = true;
    }
    targetVisible = false;
}

void NpcBehaviour::SearchTarget(const Vec3&) {
    if (!attackFinished) return;
    const bool onPlayer = targetIsPlayer() || targetIsLeanPoint();
    if (!onPlayer && (!TargetAIComponent || !TargetAIComponent->isActiveAndEnabled())) {
        timeout = 0.0f;
        damaged = false;
        return;
    }
    if (huntPlayer || !target) return;
    speedAmt = runSpeed;
    TravelToPoint(target->position());
}

} // namespace rl
