#pragma once
// The fuse of a thrown grenade. The weapon writes the fuse time when it throws the grenade; the
// grenade explodes that long after it left the hand and goes back to the object pool.
#include "engine/core/Component.h"
#include "fps/ExplosiveReceiver.h"

namespace rl {

class GrenadeFuse : public Component {
public:
    float fuseTime = 2.0f;
    Blast blast;

    bool exploded() const { return exploded_; }

    void onEnable() override;
    void update() override;
    void Explode();

private:
    double thrownAt_ = 0.0;
    bool exploded_ = false;
};

} // namespace rl
