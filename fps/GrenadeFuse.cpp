#include "fps/GrenadeFuse.h"

#include "engine/core/World.h"
#include "fps/ObjectPool.h"

namespace rl {

// A pooled grenade is enabled again at every throw.
void GrenadeFuse::onEnable() {
    thrownAt_ = world().clock.time;
    exploded_ = false;
}

void GrenadeFuse::update() {
    if (!exploded_ && world().clock.time >= thrownAt_ + fuseTime) Explode();
}

void GrenadeFuse::Explode() {
    if (exploded_) return;
    exploded_ = true;
    detonate(world(), blast, transform().position(), &transform());
    ObjectPool::recycle(gameObject());
}

} // namespace rl
