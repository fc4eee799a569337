/*
 * Gives NPCs their view of the player and picks their targets. findPlayer fills in the player
 * references from the camera rig, and the player queries fall back to neutral values until a
 * walker is known. The registry keeps a list of NPCs, which FindClosestTarget scans for the
 * nearest enemy before weighing the player against it, writing the outcome into the searching
 * brain. A brain's target and TargetAIComponent belong together: the latter is set for an NPC
 * target and cleared for the player.
 */
#include "fps/TargetRegistry.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "fps/CameraRig.h"
#include "fps/PlayerVitals.h"
#include "fps/PlayerWalker.h"

namespace rl {

// ---- NpcBrain ----

Vec3 NpcBrain::eyePoint() const {
    return transform().position() + math::Up * eyeHeight;
}

void NpcBrain::aimAtPlayer() {
    target = playerTransform;
    // A capsule 1.8 high gives 0.45; without a walker or capsule this is 0.
    targetEyeHeight = 0.25f * playerCapsuleHeight();
}

bool NpcBrain::targetIsPlayer() const {
    return target && target == playerTransform;
}
bool NpcBrain::targetIsLeanPoint() const {
    return target && target == leanPoint;
}

bool NpcBrain::targetHolds() const {
    if (!target) return false;
    // Neither of these has an NPC component behind it, so they hold without the check below.
    if (targetIsPlayer() || targetIsLeanPoint()) return true;
    return TargetAIComponent && TargetAIComponent->isActiveAndEnabled();
}

void NpcBrain::findPlayer() {
    if (playerObj && FPSWalker) return; // found already: the player stays for the mission
    CameraRig* rig = nullptr;
    // Takes the first camera in depth order that carries a rig; the search by type below covers a
    // rig that sits on none of these cameras.
    for (Camera* camera : camerasByDepth(world()))
        if ((rig = camera->gameObject().getComponent<CameraRig>())) break;
    if (!rig) rig = world().findObjectOfType<CameraRig>();
    if (!rig) return;
    playerObj = rig->playerObj;
    playerTransform = rig->playerObj.get();
    // If there is no walker yet, the guard at the top fails again and the next call repeats the
    // search.
    FPSWalker = playerObj ? playerObj->getComponent<PlayerWalker>() : nullptr;
    // The walker leans the player's eye out sideways.
    if (!leanPoint) leanPoint = &rig->gameObject();
}

Collider* NpcBrain::playerCapsule() const {
    return FPSWalker ? FPSWalker->capsule.get() : nullptr;
}

float NpcBrain::playerCapsuleHeight() const {
    CharacterController* capsule = FPSWalker ? FPSWalker->capsule.get() : nullptr;
    return capsule ? capsule->height() : 0.0f;
}

float NpcBrain::playerLeanAmount() const {
    return FPSWalker ? FPSWalker->leanAmt : 0.0f;
}
bool NpcBrain::playerCrouched() const {
    return FPSWalker && FPSWalker->crouched;
}
bool NpcBrain::playerProne() const {
    return FPSWalker && FPSWalker->prone;
}
bool NpcBrain::playerSprinting() const {
    return FPSWalker && FPSWalker->sprintActive;
}

float NpcBrain::playerPutDownTime() const {
    // Minus infinity makes the time since the last put-down endless, so it never seems recent.
    return FPSWalker ? FPSWalker->dropTime : -std::numeric_limits<float>::infinity();
}

void NpcBrain::startPlayerBulletTime(float seconds) const {
    PlayerVitals* vitals = playerObj ? playerObj->getComponent<PlayerVitals>() : nullptr;
    if (vitals) vitals->StartBulletTime(seconds);
}

// ---- TargetRegistry ----

TargetRegistry* TargetRegistry::find(const World& world) {
    GameObject* manager = world.find("NPC Manager");
    return manager ? manager->getComponent<TargetRegistry>() : nullptr;
}

void TargetRegistry::registerNpc(NpcBrain& npc) {
    // Registering twice keeps a single entry, so the scan meets each NPC once.
    if (!isRegistered(npc)) Npcs.emplace_back(&npc);
}

void TargetRegistry::unregisterNpc(const NpcBrain& npc) {
    // Also drops entries whose NPC no longer exists.
    std::erase_if(Npcs, [&](const Ref<NpcBrain>& r) { return !r || r.get() == &npc; });
}

bool TargetRegistry::isRegistered(const NpcBrain& npc) const {
    return std::any_of(Npcs.begin(), Npcs.end(),
                       [&](const Ref<NpcBrain>& r) { return r.get() == &npc; });
}

bool TargetRegistry::areHostile(int faction, int otherFaction) {
    // Both numbers must be from 1 to 3 and differ: 1 and 2 fight, 2 and 2 do not, nor do 0 and 2.
    auto fighting = [](int f) { return f >= 1 && f <= 3; };
    return fighting(faction) && fighting(otherFaction) && faction != otherFaction;
}

// Works in two passes: the nearest enemy NPC first, then the player, who must beat that NPC's
// distance. Brain is written only once a winner is known, so a search without a result leaves its
// old target in place.
void TargetRegistry::FindClosestTarget(const GameObject& searcher, NpcBrain& brain,
                                       const Vec3& position, float range, int faction) {
    NpcBrain* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const Ref<NpcBrain>& entry : Npcs) {
        NpcBrain* npc = entry.get();
        // The faction first: it is one number, the activity check walks up the hierarchy.
        if (!npc || !areHostile(faction, npc->factionNum)) continue;
        // The searcher itself and NPCs that are switched off are not candidates.
        if (&npc->gameObject() == &searcher || !npc->isActiveAndEnabled()) continue;
        const float d = math::distance(position, npc->transform().position());
        // Strict comparisons leave out an NPC exactly at range, and on equal distances the one
        // registered earlier wins.
        if (d < range && d < nearestDistance) {
            nearest = npc;
            nearestDistance = d;
        }
    }

    GameObject* player = brain.playerTransform.gameObject();
    if (faction != 1 && player && player->activeInHierarchy()) {
        float playerRange = range;
        // Sneaking shortens only the player's range: with range 40 and sneakRangeMod 0.4, a
        // crouching player is noticed within 16 and a prone one within 12. Once heard, the full 40
        // applies.
        if (!brain.heardPlayer) {
            if (brain.playerProne())
                playerRange *= brain.sneakRangeMod * 0.75f;
            else if (brain.playerCrouched())
                playerRange *= brain.sneakRangeMod;
        }
        const float d = math::distance(position, player->transform().position());
        if (d < playerRange && d < nearestDistance) {
            brain.aimAtPlayer();
            // Drops any earlier NPC target, so the brain does not go on pointing to it while
            // aiming at the player.
            brain.TargetAIComponent.reset();
            return;
        }
    }

    // A brain that hunts the player is never given an NPC here and keeps the target it has.
    if (!nearest || brain.huntPlayer) return;
    brain.TargetAIComponent = nearest;
    brain.targetEyeHeight = nearest->eyeHeight;
    brain.target = &nearest->transform();
    // Records the NPC's eye position now, measured along its own up axis.
    brain.lastVisibleTargetPosition =
        nearest->transform().position() + nearest->transform().up() * nearest->eyeHeight;
}

} // namespace rl
