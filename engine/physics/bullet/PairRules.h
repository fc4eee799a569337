#pragma once
// Which Bullet objects may touch: the layer matrix, pairs told to ignore each other, and the
// rules of who needs contacts with whom.
#include <cstdint>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/Layers.h"
#include "engine/physics/bullet/BodyRecord.h"

namespace rl::physics {

class PairRules {
public:
    LayerMatrix layers;

    void setIgnored(std::uint64_t a, std::uint64_t b, bool ignore);
    bool ignored(std::uint64_t a, std::uint64_t b) const;
    void forget(std::uint64_t colliderId);

    // Whether Bullet should look for contacts between the two at all.
    bool interact(const BodyRecord& a, const BodyRecord& b) const;

private:
    bool everyPartIgnored(const BodyRecord& a, const BodyRecord& b) const;

    std::vector<std::pair<std::uint64_t, std::uint64_t>> ignored_; // (low, high), sorted
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PairRules& rules) : rules_(rules) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const PairRules& rules_;
};

} // namespace rl::physics
