/*
 * Resolves a blast in one pass: detonate() gathers everything in the sphere once, then applies
 * damage and pushes from that snapshot. Characters are hurt before bodies are pushed, because a
 * death can turn kinematic ragdoll bodies dynamic and only then do they move. Strength falls
 * linearly with distance for characters, bodies, props and the player alike. An explosive prop
 * caught in a blast waits a frame before its own detonate(), so chained blasts never nest inside
 * one another.
 */
#include "fps/ExplosiveReceiver.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "fps/BreakableReceiver.h"
#include "fps/DamageReceiver.h"
#include "fps/FruitReceiver.h"
#include "fps/MineReceiver.h"
#include "fps/ObjectPool.h"
#include "fps/PlayerVitals.h"
#include "fps/PositionalAudio.h"

namespace rl {
namespace {

// Bodies are pushed a little upward too, so what lies on the ground is thrown off it.
constexpr float PushLift = 0.5f;
// The player's distance is measured to a point this far above their position, not to the feet.
constexpr float PlayerChestHeight = 1.0f;

// 1 at the centre, 0 at the radius and beyond.
float falloff(const Blast& blast, float distance) {
    // With a radius of 8, a target at distance 2 gets 0.75, so 200 damage becomes 150. A radius of
    // zero or less gives 0 and avoids the division.
    return blast.radius > 0.0f ? std::clamp(1.0f - distance / blast.radius, 0.0f, 1.0f) : 0.0f;
}

// Keyed by pointer so that a character with many colliders is hurt once and a body with several is
// pushed once.
struct Reached {
    std::map<DamageReceiver*, float> characters; // nearest part of each
    std::set<Rigidbody*> bodies;
    std::map<GameObject*, float> props;
};

Reached reachedBy(const Blast& blast, const Vec3& centre) {
    Reached reached;
    for (Collider* collider : Physics::overlapSphere(centre, blast.radius)) {
        GameObject& object = collider->gameObject();
        // Measured to the collider's position rather than its surface. A large object can touch
        // the sphere yet have its position outside the radius, and then it takes nothing.
        const float distance = math::distance(centre, collider->transform().position());
        if (auto* receiver = object.getComponentInParent<DamageReceiver>()) {
            // The nearest part decides: with colliders at 5 and 3, the character is hurt as if at
            // 3.
            auto [it, added] = reached.characters.try_emplace(receiver, distance);
            if (!added) it->second = std::min(it->second, distance);
        }
        // Kinematic ones are kept too: a character killed by this blast goes limp before the push.
        if (Rigidbody* body = collider->attachedRigidbody()) reached.bodies.insert(body);
        reached.props.try_emplace(&object, distance);
    }
    return reached;
}

void hurtCharacters(const Blast& blast, const Reached& reached, const Vec3& centre,
                    Transform* source) {
    for (const auto& [receiver, distance] : reached.characters) {
        const float damage = blast.damage * falloff(blast, distance);
        if (damage <= 0.0f) continue;
        const Vec3 away = math::normalizeSafe(receiver->transform().position() - centre);
        receiver->ApplyDamage(damage, away, centre, source, blast.byPlayer, true);
    }
}

// For a body level with the centre, the added lift tilts the push about 27 degrees upward. The
// outer normalisation keeps the lift from adding strength, so the impulse stays push times
// falloff.
void pushBodies(const Blast& blast, const Reached& reached, const Vec3& centre) {
    for (Rigidbody* body : reached.bodies) {
        const Vec3 offset = body->position() - centre;
        const float share = falloff(blast, glm::length(offset));
        const Vec3 away = math::normalizeSafe(math::normalizeSafe(offset) + math::Up * PushLift);
        body->addForce(away * blast.push * share, ForceMode::Impulse);
    }
}

void damageProps(const Blast& blast, const Reached& reached) {
    for (const auto& [object, distance] : reached.props)
        if (const float damage = blast.damage * falloff(blast, distance); damage > 0.0f)
            damageProp(*object, damage);
}

void hurtPlayer(World& world, const Blast& blast, const Vec3& centre) {
    PlayerVitals* vitals = world.findObjectOfType<PlayerVitals>();
    if (!vitals) return;
    const Vec3 chest = vitals->transform().position() + math::Up * PlayerChestHeight;
    if (const float damage = blast.playerDamage * falloff(blast, math::distance(centre, chest));
        damage > 0.0f)
        vitals->ApplyDamage(damage);
}

void showEffect(World& world, const Blast& blast, const Vec3& centre) {
    if (blast.effectPoolIndex >= 0)
        if (ObjectPool* pool = world.findObjectOfType<ObjectPool>())
            pool->spawn(blast.effectPoolIndex, centre, Quat(1, 0, 0, 0));
    PositionalAudio::PlayClipAt(world, blast.sound, centre, {1.0f, 1.0f, 1.0f, 5.0f, 500.0f},
                                "Explosion");
}

} // namespace

// The receivers and bodies are held as raw pointers, so the snapshot is meant for this call only
// and must not be kept across frames.
void detonate(World& world, const Blast& blast, const Vec3& centre, Transform* source) {
    const Reached reached = reachedBy(blast, centre);
    hurtCharacters(blast, reached, centre, source);
    pushBodies(blast, reached, centre);
    damageProps(blast, reached);
    if (blast.hurtsPlayer) hurtPlayer(world, blast, centre);
    showEffect(world, blast, centre);
}

// A fruit does not end the search, but the first of the other three does. True means a receiver
// was found, even if it was already broken or exploded and ignored the damage.
bool damageProp(GameObject& prop, float damage) {
    bool taken = false;
    if (auto* fruit = prop.getComponent<FruitReceiver>()) {
        fruit->ApplyDamage(damage);
        taken = true;
    }
    if (auto* breakable = prop.getComponent<BreakableReceiver>()) {
        breakable->ApplyDamage(damage);
        return true;
    }
    if (auto* explosive = prop.getComponent<ExplosiveReceiver>()) {
        explosive->ApplyDamage(damage);
        return true;
    }
    if (auto* mine = prop.getComponent<MineReceiver>()) {
        mine->ApplyDamage(damage);
        return true;
    }
    return taken;
}

void ExplosiveReceiver::ApplyDamage(float damage) {
    if (exploded_ || damage <= 0.0f) return;
    hitPoints -= damage;
    if (hitPoints > 0.0f) return;
    // Set before the sequence starts, so more hits during the one-frame wait cannot start a second
    // explosion.
    exploded_ = true;
    startSequence("GoOff", goOff());
}

Sequence ExplosiveReceiver::goOff() {
    co_await nextFrame();
    // The prop is still active here and may lie in its own blast; exploded_ makes it ignore that
    // damage. Deactivating it comes last, once its transform has served as centre and source.
    detonate(world(), blast, transform().position(), &transform());
    gameObject().setActive(false);
}

} // namespace rl
