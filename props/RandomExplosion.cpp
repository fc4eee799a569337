#include "props/RandomExplosion.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "fps/ObjectPool.h"
#include "state/GlobalConstant.h"

namespace rl {

void RandomExplosion::onCreate() {
    expose("Explode", [this] { Explode(); });
    invokeRepeating("Explode", FirstDelay, Interval);
}

void RandomExplosion::Explode() {
    if (GlobalConstant::isGameOver || GlobalConstant::isSuccess || minPo.empty()) return;
    // range() gives its low end for a list of one, so a single point is used as well.
    const int index = Random::range(0, static_cast<int>(minPo.size()) - 1);
    Transform* point = minPo[static_cast<size_t>(index)].get();
    if (!point) return;
    ObjectPool* pool = world().findObjectOfType<ObjectPool>();
    if (!pool) {
        Log::error("RandomExplosion: no ObjectPool");
        return;
    }
    pool->spawn(PoolIndex, point->position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace rl
