/*
 * Ties a hit zone to the AIAnimal above it and offers that animal to the shared damage code as the
 * character hit.
 */
#include "npc/LocationDamageAnimal.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "npc/AIAnimal.h"

namespace rl {

void LocationDamageAnimal::onEnable() {
    DamageZone::onEnable();
    AIComponent = gameObject().getComponentInParent<AIAnimal>();
}

NpcBrain* LocationDamageAnimal::character() const {
    return AIComponent.get();
}

// A dead soldier's body parts stop bumping into the living animal.
void LocationDamageAnimal::onCollisionEnter(const Collision& collision) {
    if (!AIComponent || !AIComponent->isActiveAndEnabled() || !collision.collider) return;
    auto* part = collision.collider->gameObject().getComponent<BodyPartReceiver>();
    if (!part || part->characterIsActive()) return;
    // Only this pair of colliders is ignored, so each zone of the animal does this on its own
    // contact.
    if (auto* own = gameObject().getComponent<Collider>())
        Physics::ignoreCollision(*collision.collider, *own);
}

} // namespace rl
