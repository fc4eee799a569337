#pragma once
// Queries asked frame after frame from the same place, as an aim probe or a water check asks
// them. The last answer is kept with what the query met (a ray up to its hit or its end, a
// sphere's bounds); while the same query is asked and nothing that moves is there, and what it
// met stands as it stood, that answer stands and Bullet is not asked again (physics::Footprint).
// Each gives the same answer as the PhysicsWorld query of the same name. Answers are reused only
// while nothing draws (`nothingDraws`), so `--no-headless-shortcuts` asks every query afresh and
// the two ways can be compared.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace rl {

class Collider;
class World;

class SteadyRaycast {
public:
    SteadyRaycast();
    ~SteadyRaycast();
    SteadyRaycast(SteadyRaycast&&) noexcept;
    SteadyRaycast& operator=(SteadyRaycast&&) noexcept;

    std::optional<RaycastHit> raycast(World& world, const Vec3& origin, const Vec3& direction,
                                      float maxDistance, std::uint32_t layerMask = AllLayers,
                                      TriggerMode triggers = TriggerMode::Ignore);

private:
    struct Memo;
    std::unique_ptr<Memo> memo_;
};

class SteadySphereOverlap {
public:
    SteadySphereOverlap();
    ~SteadySphereOverlap();
    SteadySphereOverlap(SteadySphereOverlap&&) noexcept;
    SteadySphereOverlap& operator=(SteadySphereOverlap&&) noexcept;

    std::vector<Collider*> overlapSphere(World& world, const Vec3& center, float radius,
                                         std::uint32_t layerMask = AllLayers,
                                         TriggerMode triggers = TriggerMode::Ignore);

private:
    struct Memo;
    std::unique_ptr<Memo> memo_;
};

} // namespace rl
