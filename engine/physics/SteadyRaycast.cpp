/*
 * Answers a repeated ray from memory while the footprint of what it met stays equal, and otherwise
 * casts it through PhysicsWorld. Each cast that yields a footprint replaces the memo, and one that
 * yields none clears it, so at most one ray is remembered.
 */
#include "engine/physics/SteadyRaycast.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/Footprint.h"
#include "engine/physics/bullet/Simulation.h"

namespace rl {
namespace {

// Past the hit, so that something new touching the ray just there is met too.
constexpr float BeyondHit = 0.01f;

} // namespace

struct SteadyRaycast::Memo {
    struct Ray {
        Vec3 origin, direction;
        float maxDistance;
        std::uint32_t layerMask;
        TriggerMode triggers;
        // Floats compare exactly, so the slightest change of origin or direction casts again.
        bool operator==(const Ray& other) const = default;
    };
    Ray ray;
    std::optional<RaycastHit> hit;
    physics::Footprint footprint;
};

SteadyRaycast::SteadyRaycast() = default;
// Defined here because destroying the unique_ptr needs the complete Memo.
SteadyRaycast::~SteadyRaycast() = default;
SteadyRaycast::SteadyRaycast(SteadyRaycast&&) noexcept = default;
SteadyRaycast& SteadyRaycast::operator=(SteadyRaycast&&) noexcept = default;

std::optional<RaycastHit> SteadyRaycast::cast(World& world, const Vec3& origin,
                                              const Vec3& direction, float maxDistance,
                                              std::uint32_t layerMask, TriggerMode triggers) {
    PhysicsWorld& physics = PhysicsWorld::of(world);
    const float size = glm::length(direction);
    const float length = std::min(maxDistance, MaxQueryDistance);
    // Written as negations so that NaN also takes this way out; it guards the division by size
    // below and leaves the memo untouched.
    if (!(size > 1e-6f) || !(length > 0.0f))
        return physics.raycast(origin, direction, maxDistance, layerMask, triggers);
    const Memo::Ray ray{origin, direction, maxDistance, layerMask, triggers};
    btCollisionWorld& bullet = physics.simulation().world();
    const auto metUpTo = [&](const std::optional<RaycastHit>& hit) {
        // A hit at 4 m on a 10 m ray gives 4.01; one at 9.995 is capped at 10.
        const float reach = hit ? std::min(hit->distance + BeyondHit, length) : length;
        return physics::Footprint::ofSegment(bullet, physics::toBt(origin),
                                             physics::toBt(origin + direction / size * reach));
    };
    // The footprint is taken afresh over the remembered reach. An empty one never equals the
    // stored one, so the ray is then cast again.
    if (memo_ && memo_->ray == ray && metUpTo(memo_->hit) == memo_->footprint) return memo_->hit;
    std::optional<RaycastHit> hit =
        physics.raycast(origin, direction, maxDistance, layerMask, triggers);
    auto footprint = metUpTo(hit);
    if (footprint)
        memo_ = std::make_unique<Memo>(Memo{ray, hit, std::move(*footprint)});
    else
        memo_.reset();
    return hit;
}

} // namespace rl
