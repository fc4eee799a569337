#include "engine/physics/SteadyQueries.h"

#include <algorithm>

#include "engine/core/Drawing.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/Footprint.h"
#include "engine/physics/bullet/MaskedRay.h"
#include "engine/physics/bullet/Simulation.h"

namespace rl {
namespace {

// Past a ray's hit, so that something new touching the ray just there is met too.
constexpr float BeyondHit = 0.01f;
// Round a sphere's bounds, beyond any margin Bullet adds.
constexpr float AroundSphere = 0.1f;

template <class Key, class Answer> struct Remembered {
    Key key;
    Answer answer;
    physics::Footprint footprint;
};

// The remembered answer when the key and what the answer met are unchanged; else asks afresh
// and remembers that, unless something that moves was met.
template <class Memo, class Key, class Ask, class Meet>
auto answer(const World& world, std::unique_ptr<Memo>& memo, const Key& key, const Ask& ask,
            const Meet& meet) {
    if (!nothingDraws(world)) return ask();
    if (memo && memo->key == key && meet(memo->answer) == memo->footprint) return memo->answer;
    auto fresh = ask();
    if (auto footprint = meet(fresh))
        memo = std::make_unique<Memo>(Memo{{key, fresh, std::move(*footprint)}});
    else
        memo.reset();
    return fresh;
}

struct RayKey {
    Vec3 origin, direction;
    float maxDistance;
    std::uint32_t layerMask;
    TriggerMode triggers;
    bool operator==(const RayKey& other) const = default;
};

struct SphereKey {
    Vec3 center;
    float radius;
    std::uint32_t layerMask;
    TriggerMode triggers;
    bool operator==(const SphereKey& other) const = default;
};

} // namespace

struct SteadyRaycast::Memo : Remembered<RayKey, std::optional<RaycastHit>> {};
struct SteadySphereOverlap::Memo : Remembered<SphereKey, std::vector<Collider*>> {};

SteadyRaycast::SteadyRaycast() = default;
SteadyRaycast::~SteadyRaycast() = default;
SteadyRaycast::SteadyRaycast(SteadyRaycast&&) noexcept = default;
SteadyRaycast& SteadyRaycast::operator=(SteadyRaycast&&) noexcept = default;

std::optional<RaycastHit> SteadyRaycast::raycast(World& world, const Vec3& origin,
                                                 const Vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask, TriggerMode triggers) {
    PhysicsWorld& physics = PhysicsWorld::of(world);
    const auto ask = [&] {
        return physics.raycast(origin, direction, maxDistance, layerMask, triggers);
    };
    const auto ray = physics::makeRay(origin, direction, maxDistance);
    if (!ray) return ask();
    const physics::MaskFilter filter{layerMask, triggers};
    const physics::RaySegment whole = ray->segment();
    btCollisionWorld& bullet = physics.simulation().world();
    const auto meet = [&](const std::optional<RaycastHit>& hit) {
        const float reach = hit ? std::min(hit->distance + BeyondHit, ray->length) : ray->length;
        const btVector3 end = physics::toBt(origin + ray->direction * reach);
        // A ray stopped where it starts looks at no more than it met first (Bullet ends the
        // cast there), so only a ray that went on may keep the bodies it met.
        const bool went = !hit || hit->distance > 0.0f;
        auto footprint = physics::Footprint::ofSegment(bullet, whole.from, end, went);
        // Casting the ray places the bodies it passes, and its answer is the same only if it
        // need not look at any of their parts.
        if (footprint && footprint->metBodies() && physics::placeAlong(bullet, filter, whole))
            return std::optional<physics::Footprint>();
        return footprint;
    };
    return answer(world, memo_, RayKey{origin, direction, maxDistance, layerMask, triggers}, ask,
                  meet);
}

SteadySphereOverlap::SteadySphereOverlap() = default;
SteadySphereOverlap::~SteadySphereOverlap() = default;
SteadySphereOverlap::SteadySphereOverlap(SteadySphereOverlap&&) noexcept = default;
SteadySphereOverlap& SteadySphereOverlap::operator=(SteadySphereOverlap&&) noexcept = default;

std::vector<Collider*> SteadySphereOverlap::overlapSphere(World& world, const Vec3& center,
                                                          float radius, std::uint32_t layerMask,
                                                          TriggerMode triggers) {
    PhysicsWorld& physics = PhysicsWorld::of(world);
    const auto ask = [&] { return physics.overlapSphere(center, radius, layerMask, triggers); };
    if (!(radius > 0.0f)) return ask();
    const Vec3 reach(radius + AroundSphere);
    const auto meet = [&](const std::vector<Collider*>&) {
        return physics::Footprint::ofBox(physics.simulation().world(),
                                         physics::toBt(center - reach),
                                         physics::toBt(center + reach), nullptr,
                                         [](const physics::ColliderSlot&) { return true; });
    };
    return answer(world, memo_, SphereKey{center, radius, layerMask, triggers}, ask, meet);
}

} // namespace rl
