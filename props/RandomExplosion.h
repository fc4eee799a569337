#pragma once
// Explosions going off round a battle: 2 s after it is made and every 3 s after, one at a
// spawn point picked at random (never the last of the list, which only closes it), until the
// mission is won or over.
#include <vector>

#include "engine/core/Component.h"
#include "fps/TransformRef.h"

namespace rl {

class RandomExplosion : public Component {
public:
    std::vector<TransformRef> minPo; // the spawn points

    static constexpr int PoolIndex = 18; // the object pool's battle explosion
    static constexpr float FirstDelay = 2.0f;
    static constexpr float Interval = 3.0f;

    void onCreate() override;
    // One explosion at a random spawn point, unless the mission is over or won.
    void Explode();
};

} // namespace rl
