/*
 * Answers questions about the running world: who is alive, where a hit zone lies and what a ray
 * would strike first. The player's parts and the quarry list hold plain pointers into the world,
 * so they are good only while those objects exist. Aiming goes through zonePart, which picks one
 * part for a zone, and heartPlate, which turns the heart's box into a centre, an axis and a half
 * length for the heart functions. Rays are sorted into zones by the same zoneOfPart test, so
 * aiming and hitting agree on what a zone is.
 */
#include "bot/BotSenses.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "fps/BodyPartReceiver.h"
#include "fps/DamageReceiver.h"
#include "fps/LookControl.h"
#include "fps/PlayerVitals.h"
#include "fps/PlayerWalker.h"
#include "fps/SightsControl.h"
#include "npc/AI.h"
#include "npc/AIAnimal.h"
#include "state/GlobalConstant.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"

namespace rl {
namespace {

// A character whose damage receiver is absent or disabled counts as not alive, so livingQuarry
// leaves it out.
bool alive(const NpcBehaviour& brain) {
    if (!brain.isActiveAndEnabled()) return false; // asleep under a parachute, or gone
    const DamageReceiver* receiver = brain.gameObject().getComponent<DamageReceiver>();
    return receiver && receiver->isActiveAndEnabled() && !receiver->isDead();
}

// The name is tried first, so a part called Head or Heart needs no DamageZone to count, while a
// part with another name is Body only if it has one.
std::optional<Zone> zoneOfPart(const GameObject& part) {
    if (part.name == "Head") return Zone::Head;
    if (part.name == "Heart") return Zone::Heart;
    if (part.getComponent<DamageZone>()) return Zone::Body;
    return std::nullopt;
}

// The character a collider belongs to: the nearest behaviour up its parents.
const NpcBehaviour* characterOf(const Transform& hit) {
    for (const Transform* t = &hit; t; t = t->parent())
        if (const auto* brain = t->gameObject().getComponent<NpcBehaviour>()) return brain;
    return nullptr;
}

} // namespace

WeaponBehavior* PlayerParts::weaponInHands() const {
    return weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
}

bool PlayerParts::busy() const {
    const SightsControl* sights = vitals ? vitals->sights.get() : nullptr;
    return (sights && sights->reloading) || (weapons && weapons->switching);
}

// A missing player gives the world's origin, which looks like a real place; test complete() first
// where that matters.
Vec3 PlayerParts::feet() const {
    return player ? player->transform().position() : Vec3(0.0f);
}

PlayerParts findPlayer(World& world) {
    PlayerParts parts;
    parts.player = world.findWithTag("Player");
    // Without a player every pointer stays null. With one, the others can still be null one by
    // one, which is what complete() tests.
    if (!parts.player) return parts;
    parts.eye = parts.player->transform().find("MainCamera");
    for (LookControl* look : world.findObjectsOfType<LookControl>())
        if (look->isActiveAndEnabled()) parts.look = look;
    parts.walker = parts.player->getComponent<PlayerWalker>();
    parts.vitals = parts.player->getComponent<PlayerVitals>();
    parts.weapons = world.findObjectOfType<PlayerWeapons>();
    return parts;
}

std::vector<Quarry> livingQuarry(World& world) {
    std::vector<Quarry> all;
    for (NpcBehaviour* brain : world.findObjectsOfType<NpcBehaviour>()) {
        if (!alive(*brain)) continue;
        Quarry q;
        q.brain = brain;
        const auto* soldier = dynamic_cast<const AI*>(brain);
        // Needs both the AI type and its flag, so a brain of another type is never a counted
        // target.
        q.counted = soldier && soldier->isThisAnimalToKill;
        q.animal = dynamic_cast<const AIAnimal*>(brain) != nullptr;
        q.partner = brain->gameObject().compareTag("NPC");
        q.hunting = brain->huntPlayer;
        q.position = brain->transform().position();
        all.push_back(q);
    }
    return all;
}

Tally readTally() {
    Tally t;
    t.kills = GlobalConstant::animalsKilled;
    t.headShots = GlobalConstant::animalsKilledWithHeadShoot;
    t.heartShots = GlobalConstant::animalsKilledWithHeartShoot;
    t.killsNeeded = GlobalConstant::totalAnimalsToKill;
    t.headShotsNeeded = GlobalConstant::totalAnimalsToKillWithHeadShoot;
    t.heartShotsNeeded = GlobalConstant::totalAnimalsToKillWithHeartShoot;
    // The bombs gone off come from totalTimeBombsToExplode, the same global a finished run reports
    // as its bombs.
    t.bombsExploded = GlobalConstant::totalTimeBombsToExplode;
    t.bombPoints = GlobalConstant::timeBombsToExplode;
    return t;
}

namespace {

// The largest part of the zone.
const GameObject* zonePart(const NpcBehaviour& character, Zone zone) {
    const GameObject* best = nullptr;
    // Starts below zero so that a part without a box, whose volume is taken as 0, can still be
    // chosen when there is nothing larger. Equal volumes keep the first part found.
    float bestVolume = -1.0f;
    for (const DamageZone* part : character.gameObject().getComponentsInChildren<DamageZone>()) {
        if (zoneOfPart(part->gameObject()) != zone) continue;
        const auto* box = part->gameObject().getComponent<BoxCollider>();
        const float volume = box ? box->size().x * box->size().y * box->size().z : 0.0f;
        if (volume > bestVolume) {
            best = &part->gameObject();
            bestVolume = volume;
        }
    }
    return best;
}

// The heart's box in world space: axis is a unit vector along its forward direction, and the two
// ends lie halfLength from the centre along it.
struct HeartPlate {
    Vec3 centre, axis;
    float halfLength;
};

std::optional<HeartPlate> heartPlate(const NpcBehaviour& character) {
    const GameObject* heart = zonePart(character, Zone::Heart);
    const auto* box = heart ? heart->getComponent<BoxCollider>() : nullptr;
    if (!box) return std::nullopt;
    const Transform& t = heart->transform();
    return HeartPlate{t.transformPoint(box->center()), glm::normalize(t.forward()),
                      0.5f * box->size().z};
}

} // namespace

std::optional<Vec3> zoneCentre(const NpcBehaviour& character, Zone zone) {
    const GameObject* part = zonePart(character, zone);
    if (!part) return std::nullopt;
    if (const auto* box = part->getComponent<BoxCollider>())
        return part->transform().transformPoint(box->center());
    // A part without a box still gives a point, its own position, whereas the heart functions
    // built on heartPlate give up without a box.
    return part->transform().position();
}

std::optional<Vec3> zoneAimPoint(const NpcBehaviour& character, Zone zone, const Vec3& from) {
    if (zone != Zone::Heart) return zoneCentre(character, zone);
    return heartEnd(character, heartFacing(character, from) >= 0.0f ? 1.0f : -1.0f);
}

std::optional<Vec3> heartEnd(const NpcBehaviour& character, float side) {
    const std::optional<HeartPlate> plate = heartPlate(character);
    if (!plate) return std::nullopt;
    // Just inside the end that stands proud of the chest.
    return plate->centre + plate->axis * (side * (plate->halfLength - 0.004f));
}

float heartFacing(const NpcBehaviour& character, const Vec3& from) {
    const std::optional<HeartPlate> plate = heartPlate(character);
    if (!plate) return 0.0f;
    const Vec3 to = from - plate->centre;
    const float length = glm::length(to);
    // The dot product of two unit vectors is the cosine of the angle between them, so standing 60
    // degrees off the front gives 0.5. Within a millimetre of the centre there is no direction to
    // normalise, and the answer is the front.
    return length > 1e-3f ? glm::dot(to / length, plate->axis) : 1.0f;
}

float heartSideToAim(const NpcBehaviour& character, const Vec3& from) {
    const GameObject* heart = zonePart(character, Zone::Heart);
    const Transform* holder = heart ? heart->transform().parent() : nullptr;
    // Only a heart whose parent is named "Chest" gets a choice of ends; with another parent, or no
    // heart at all, the answer is the back.
    const bool standsUpright = holder && holder->gameObject().name == "Chest";
    if (!standsUpright) return -1.0f;
    return heartFacing(character, from) >= 0.0f ? 1.0f : -1.0f;
}

std::optional<Vec3> heartVantage(const NpcBehaviour& character, float side, float distance) {
    const std::optional<HeartPlate> plate = heartPlate(character);
    if (!plate) return std::nullopt;
    Vec3 axis = plate->axis;
    // Flattening the axis keeps the vantage point level with the character's own position. A heart
    // pointing almost straight up or down has no level direction left, so there is no vantage.
    axis.y = 0.0f;
    if (glm::length(axis) < 1e-3f) return std::nullopt;
    return character.transform().position() + glm::normalize(axis) * (side * distance);
}

float zoneSize(Zone zone) {
    switch (zone) {
    case Zone::Head:
        return 0.22f;
    case Zone::Heart:
        return 0.13f;
    case Zone::Body:
        break;
    }
    return 0.35f;
}

bool lineOfFire(World& world, const Vec3& from, const Vec3& point, const NpcBehaviour& character,
                uint32_t mask) {
    const Vec3 to = point - from;
    const float distance = glm::length(to);
    if (distance < 1e-3f) return true;
    // The ray runs 2 m past the point so that it can still meet a collider lying just behind it.
    // Scenery or another character struck first makes the answer false.
    const ShotHit hit = wouldHit(world, from, to / distance, distance + 2.0f, mask);
    return hit.character == &character;
}

ShotHit wouldHit(World& world, const Vec3& from, const Vec3& direction, float range,
                 uint32_t mask) {
    ShotHit result;
    const auto hit = PhysicsWorld::of(world).raycast(from, direction, range, mask);
    // A miss leaves distance at 0 with no character or zone. Scenery in the way does set the
    // distance, so a null character alone does not mean that nothing was hit.
    if (!hit || !hit->collider) return result;
    const Transform& struck = hit->collider->transform();
    result.character = characterOf(struck);
    result.zone = zoneOfPart(struck.gameObject());
    result.distance = hit->distance;
    return result;
}

const NavMesh* navMeshOf(World& world) {
    return NavWorld::of(world).mesh();
}

} // namespace rl
