#include "engine/physics/SteadyQueries.h"

#include <algorithm>

#include "engine/core/Drawing.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/Footprint.h"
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
    const float size = glm::length(direction);
    const float length = std::min(maxDistance, MaxQueryDistance);
    if (!(size > 1e-6f) || !(length > 0.0f)) return ask();
    const auto meet = [&](const std::optional<RaycastHit>& hit) {
        const float reach = hit ? std::min(hit->distance + BeyondHit, length) : length;
        return physics::Footprint::ofSegment(physics.simulation().world(), physics::toBt(origin),
                                             physics::toBt(origin + direction / size * reach));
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
