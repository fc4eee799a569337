/*
 * Passes one shot's damage to the receivers on the struck object and reports whether a receiver
 * was called. The object's layer decides which receivers are looked up, so a receiver on an object
 * in another layer is not reached from here.
 */
#include "weapons/ShotDamage.h"

#include "engine/core/GameObject.h"
#include "fps/BodyPartReceiver.h"
#include "fps/BreakableReceiver.h"
#include "fps/DamageReceiver.h"
#include "fps/ExplosiveReceiver.h"
#include "fps/GameLayers.h"
#include "fps/TargetRegistry.h"

namespace rl {
namespace {

// The two checks are independent: an object with both an active receiver and an active hit zone is
// handed the shot's damage by each.
bool damageCharacter(GameObject& struck, const PlayerShot& shot) {
    bool taken = false;
    if (auto* receiver = struck.getComponent<DamageReceiver>()) {
        // Without a brain, or with it switched off, the receiver is passed over and does not count
        // as a hit.
        const NpcBrain* brain = receiver->AIComponent.get();
        if (brain && brain->isActiveAndEnabled()) {
            receiver->ApplyDamage(shot.damage, shot.direction, shot.attackerPosition, shot.attacker,
                                  true, false);
            taken = true;
        }
    }
    // Animals' hit zones take the shot as well as soldiers' body parts: a hunting game
    // must be able to bring down its deer.
    if (auto* zone = struck.getComponent<DamageZone>(); zone && zone->characterIsActive()) {
        zone->ApplyDamage(shot.damage, shot.direction, shot.attackerPosition, shot.attacker, true,
                          false);
        taken = true;
    }
    return taken;
}

} // namespace

bool damageStruckObject(GameObject& struck, const PlayerShot& shot) {
    switch (struck.layer) {
    case GameLayer::Characters:
        return damageCharacter(struck, shot);
    case GameLayer::Breakable:
        if (auto* breakable = struck.getComponent<BreakableReceiver>()) {
            breakable->ApplyDamage(shot.damage);
            return true;
        }
        return false;
    case GameLayer::Default:
        return damageProp(struck, shot.damage);
    default:
        return false;
    }
}

} // namespace rl
