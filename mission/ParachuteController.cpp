/*
 * Turns a falling rig into a working soldier on contact with the ground. Landing removes the
 * physics parts and the parachute, enables the soldier's own components, then detaches the soldier
 * and destroys the rig. Parts that aren't set are skipped.
 */
#include "mission/ParachuteController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "fps/DamageReceiver.h"
#include "fps/NpcWeapon.h"
#include "mission/Tags.h"
#include "npc/AI.h"

namespace rl {
namespace {

template <class C> void destroyIfThere(const Ref<C>& component) {
    if (component) world().destroy(component.get());
}
template <class C> void enableIfThere(const Ref<C>& component) {
    if (component) component->setEnabled(true);
}

} // namespace

void ParachuteController::onCollisionEnter(const Collision& collision) {
    Log::info("isCollison");
    // Contact with anything not tagged as ground leaves the rig falling.
    if (collision.gameObject && collision.gameObject->compareTag(GroundTag)) land();
}

void ParachuteController::land() {
    destroyIfThere(rigidBody);
    destroyIfThere(collider);
    if (parachute) world().destroy(parachute.get());
    enableIfThere(agent);
    enableIfThere(ai);
    enableIfThere(characterDamage);
    enableIfThere(npcAttack);
    // Detached before the rig is destroyed, so the soldier is no longer its child and stays in the
    // world.
    if (Enemy) Enemy->transform().setParent(nullptr);
    world().destroy(&gameObject());
}

} // namespace rl
