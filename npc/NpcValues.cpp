/*
 * Publishes live counts of the characters to the value registry and turns a textual aim target
 * into a world position. Each count is a callback that scans the current world when it is read, so
 * nothing is cached between reads. An aim text leads to a character or an object, and from there
 * to the centre of its box collider or, without one, to its position. The count of the living and
 * the choice of a target share one test of being alive.
 */
#include "npc/NpcValues.h"

#include <limits>

#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "fps/BodyPartReceiver.h"
#include "fps/DamageReceiver.h"
#include "npc/AI.h"

namespace rl {
namespace {

// Without a DamageReceiver there is no death state to ask, so the character passes as alive while
// its behaviour is active and enabled.
bool isAlive(const NpcBehaviour& npc) {
    const DamageReceiver* receiver = npc.gameObject().getComponent<DamageReceiver>();
    return receiver ? !receiver->isDead() : npc.isActiveAndEnabled();
}

template <class Counted> int countCharacters(Counted counted) {
    int n = 0;
    for (NpcBehaviour* npc : World::current().findObjectsOfType<NpcBehaviour>(true))
        if (counted(*npc)) ++n;
    return n;
}

// The test is captured by value because the registered callback outlives this call.
void addCount(const char* name, std::function<bool(const NpcBehaviour&)> counted) {
    values().add(name, {[counted] { return Value(countCharacters(counted)); }, nullptr});
}

// The box's centre is given in the object's own space, so it goes through the transform to become
// a world position.
Vec3 colliderCentre(const GameObject& object) {
    if (const auto* box = object.getComponent<BoxCollider>())
        return object.transform().transformPoint(box->center());
    return object.transform().position();
}

// The centre of the character's part of that kind; the body takes the largest such part.
std::optional<Vec3> partCentre(const AI& character, BodyPart part) {
    const BodyPartReceiver* best = nullptr;
    // Starts below zero so that a part without a box, whose volume is taken as 0, can still be
    // chosen when nothing larger exists.
    float bestVolume = -1.0f;
    for (const BodyPartReceiver* zone :
         character.gameObject().getComponentsInChildren<BodyPartReceiver>()) {
        if (zone->bodyPart != part) continue;
        const auto* box = zone->gameObject().getComponent<BoxCollider>();
        const float volume = box ? box->size().x * box->size().y * box->size().z : 0.0f;
        // With boxes of 1x1x1 and 1x1x2 the second wins, 2 against 1; of equal volumes the first
        // found stays.
        if (volume > bestVolume) {
            best = zone;
            bestVolume = volume;
        }
    }
    if (!best) return std::nullopt;
    return colliderCentre(best->gameObject());
}

} // namespace

void registerNpcValues() {
    addCount("npc.count", [](const NpcBehaviour&) { return true; });
    addCount("npc.alive", [](const NpcBehaviour& npc) { return isAlive(npc); });
    addCount("npc.hunting", [](const NpcBehaviour& npc) { return isAlive(npc) && npc.huntPlayer; });
    addCount("npc.fleeing", [](const NpcBehaviour& npc) {
        // The flight flag belongs to AI, so a character of another kind fails the cast and is not
        // counted.
        const auto* soldier = dynamic_cast<const AI*>(&npc);
        return soldier && isAlive(npc) && soldier->runAwayFromPlayerFlag;
    });
}

AI* nextCountedTarget(World& world) {
    GameObject* player = world.findWithTag("Player");
    // With no player in the world, distances are measured from the origin, so a target can still
    // be picked.
    const Vec3 from = player ? player->transform().position() : Vec3(0.0f);
    AI* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (AI* soldier : world.findObjectsOfType<AI>()) {
        if (!soldier->isThisAnimalToKill || !isAlive(*soldier)) continue;
        const float d = math::distance(from, soldier->transform().position());
        if (d < nearestDistance) {
            nearest = soldier;
            nearestDistance = d;
        }
    }
    return nearest;
}

std::optional<Vec3> aimPoint(World& world, std::string_view what) {
    constexpr std::string_view Next = "nextTarget";
    // The prefix alone decides the branch: "nextTarget/head" leaves "/head", while "nextTargetX"
    // leaves "X" and ends empty without being tried as an object path. A text shorter than the
    // prefix is merely compared whole.
    if (what.substr(0, Next.size()) == Next) {
        const std::string_view part = what.substr(Next.size());
        AI* target = nextCountedTarget(world);
        if (!target) return std::nullopt;
        if (part == "/head") return partCentre(*target, BodyPart::HeadShot);
        if (part == "/heart") return partCentre(*target, BodyPart::HeartShot);
        if (part.empty() || part == "/body") return partCentre(*target, BodyPart::BodyShoot);
        return std::nullopt;
    }
    GameObject* object = world.find(what);
    if (!object) return std::nullopt;
    return colliderCentre(*object);
}

} // namespace rl
