#pragma once
// A ray cast frame after frame from the same place, as an aim probe casts it. The last answer
// is kept with what the ray met up to its hit (or its end); while the same ray is asked for and
// nothing that moves meets it there, and what it met stands as it stood, that answer stands and
// Bullet is not asked again (see physics::Footprint).
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace rl {

class World;

class SteadyRaycast {
public:
    SteadyRaycast();
    ~SteadyRaycast();
    SteadyRaycast(SteadyRaycast&&) noexcept;
    SteadyRaycast& operator=(SteadyRaycast&&) noexcept;

    // The same answer as PhysicsWorld::raycast.
    std::optional<RaycastHit> cast(World& world, const Vec3& origin, const Vec3& direction,
                                   float maxDistance, std::uint32_t layerMask = AllLayers,
                                   TriggerMode triggers = TriggerMode::Ignore);

private:
    struct Memo;
    std::unique_ptr<Memo> memo_;
};

} // namespace rl
