/*
 * Sets followPlayer on the AI found from an entering "NPC" collider upwards; nothing here clears
 * it on leaving.
 */
#include "npc/AIPartnerWallSeenController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "npc/AI.h"

namespace rl {

void AIPartnerWallSeenController::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("NPC")) return;
    if (AI* partner = other.gameObject().getComponentInParent<AI>()) partner->followPlayer = true;
}

} // namespace rl
