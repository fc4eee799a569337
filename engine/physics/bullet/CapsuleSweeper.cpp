/*
 * Moves a character's capsule through the Bullet world as a query shape, without moving the
 * character itself. Sweeps, ground probes and overlap recovery share one filter, so they agree on
 * what counts as an obstacle, and footprint applies its collider test to a whole box. A sweep's
 * hit can be passed to supportNormal to learn which face lies under the contact.
 */
#include "engine/physics/bullet/CapsuleSweeper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/QueryCallbacks.h"
#include "engine/physics/bullet/Simulation.h"

namespace rl::physics {
namespace {

constexpr float ProbeNudge = 0.01f; // past an edge, onto the face beyond it
constexpr float ProbeRise = 0.05f;
constexpr float PenetrationTolerance = 0.001f;
constexpr int MaxRecoverySteps = 4;

// Tests in two stages: acceptsBody refuses whole bodies cheaply, then accepts judges the single
// collider by layer, hierarchy and ignored pairs.
struct CharacterFilter {
    // A soldier's hit boxes round the player are on layers the capsule passes through.
    static constexpr bool SkipsRefusedBodies = true;
    const ColliderSlot* character;
    const PairRules* rules;

    bool acceptsBody(const BodyRecord& body) const {
        return &body != character->body && !body.trigger && !body.colliders.empty();
    }
    bool accepts(const ColliderSlot& slot) const {
        const Collider& self = *character->collider;
        const Collider& other = *slot.collider;
        return &slot != character && !other.isTrigger() &&
               rules->layers.collides(self.gameObject().layer, other.gameObject().layer) &&
               !other.transform().isChildOf(self.transform()) &&
               !rules->ignored(self.id(), other.id());
    }
};

btTransform at(const Vec3& position) {
    return btTransform(btQuaternion::getIdentity(), toBt(position));
}

} // namespace

std::optional<SweepHit> CapsuleSweeper::sweep(const Vec3& from, const Vec3& motion) const {
    const float length = glm::length(motion);
    // Too short a motion counts as meeting nothing, which also keeps the division by length below
    // sound.
    if (length < 1e-6f) return std::nullopt;
    const auto* capsule = static_cast<const btConvexShape*>(character_.shape->get());
    // The capsule's reach round its centre lets the sweep pass over soldiers it cannot touch.
    btVector3 lo, hi;
    capsule->getAabb(btTransform::getIdentity(), lo, hi);
    // Half the bounds' size on each axis, taken with the capsule unrotated, as it is in the sweep.
    const RaySegment centre{toBt(from), toBt(from + motion), (hi - lo) * 0.5f};
    ClosestSweep<CharacterFilter> found({&character_, &simulation_.rules()}, toBt(motion / length),
                                        false, centre);
    simulation_.world().convexSweepTest(capsule, at(from), at(from + motion), found);
    if (!found.hit) return std::nullopt;
    // Bullet reports the hit as a fraction of the motion: 0.25 of a 2 m motion is 0.5 m.
    return SweepHit{found.hit->fraction * length, math::normalizeSafe(toVec3(found.hit->normal)),
                    toVec3(found.hit->point)};
}

Vec3 CapsuleSweeper::supportNormal(const SweepHit& hit, const Vec3& center) const {
    const Vec3 outward(hit.point.x - center.x, 0.0f, hit.point.z - center.z);
    // With the centre at x = 0 and a contact at x = 0.3, y = 1, the ray drops at x = 0.31 from y =
    // 1.05 to 0.95.
    const Vec3 origin =
        hit.point + math::normalizeSafe(outward) * ProbeNudge + math::Up * ProbeRise;
    const Vec3 end = origin - math::Up * (2.0f * ProbeRise);
    ClosestRay<CharacterFilter> found({&character_, &simulation_.rules()});
    simulation_.world().rayTest(toBt(origin), toBt(end), found);
    // When the short ray finds nothing, the sweep's own normal stands.
    return found.hit ? math::normalizeSafe(toVec3(found.hit->normal)) : hit.normal;
}

Vec3 CapsuleSweeper::depenetrate(Vec3 center) const {
    btCollisionObject probe;
    probe.setCollisionShape(character_.shape->get());
    // Each pass undoes only the deepest overlap and then tests again, since one push may clear
    // other contacts or cause new ones. After the last pass the centre is returned as it stands.
    for (int i = 0; i < MaxRecoverySteps; ++i) {
        probe.setWorldTransform(at(center));
        Overlaps<CharacterFilter> found({&character_, &simulation_.rules()}, probe);
        simulation_.world().contactTest(&probe, found);
        const auto deepest =
            std::min_element(found.contacts.begin(), found.contacts.end(),
                             [](const auto& a, const auto& b) { return a.distance < b.distance; });
        // Overlap is a negative distance, so the smallest is the deepest; sinking in by less than
        // a millimetre is left alone.
        if (deepest == found.contacts.end() || deepest->distance > -PenetrationTolerance) break;
        // A distance of -0.02 moves the centre 0.02 along pushOut.
        center += deepest->pushOut * -deepest->distance;
    }
    return center;
}

std::optional<Footprint> CapsuleSweeper::footprint(const Vec3& lo, const Vec3& hi) const {
    const CharacterFilter filter{&character_, &simulation_.rules()};
    // The character's own object is handed over separately, or null while it has no body.
    return Footprint::ofBox(simulation_.world(), toBt(lo), toBt(hi),
                            character_.body ? character_.body->object.get() : nullptr,
                            [&](const ColliderSlot& slot) { return filter.accepts(slot); });
}

} // namespace rl::physics
