#pragma once
// Capsule sweeps, ground probes and overlap recovery for one CharacterController. Sees what the
// character collides with: solid colliders its layer collides with, not triggers, not its own
// object or children, not pairs told to ignore it.
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/bullet/Footprint.h"

namespace rl::physics {

class Simulation;
struct ColliderSlot;

struct SweepHit {
    float distance; // how far the capsule's centre moved before touching
    Vec3 normal;    // of what it touched, facing the capsule
    Vec3 point;
};

class CapsuleSweeper {
public:
    CapsuleSweeper(Simulation& simulation, const ColliderSlot& character)
        : simulation_(simulation), character_(character) {}

    // The first obstacle met moving the capsule's centre from `from` by `motion`.
    std::optional<SweepHit> sweep(const Vec3& from, const Vec3& motion) const;
    // The face under a sweep's contact: resting on an edge, the face on the far side of it.
    Vec3 supportNormal(const SweepHit& hit, const Vec3& center) const;
    // Moves a capsule at `center` out of whatever it has sunk into.
    Vec3 depenetrate(Vec3 center) const;
    // What the capsule's sweeps, probes and recovery within the box could meet; null when
    // something that moves is there.
    std::optional<Footprint> footprint(const Vec3& lo, const Vec3& hi) const;

private:
    Simulation& simulation_;
    const ColliderSlot& character_;
};

} // namespace rl::physics
