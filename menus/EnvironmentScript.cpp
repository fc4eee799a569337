/*
 * Fills the sky at creation with CloudCount clouds, each from a randomly picked template, at the
 * same local x and a random height. With too few templates each attempt logs a warning and makes
 * nothing.
 */
#include "menus/EnvironmentScript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace rl {

void EnvironmentScript::onCreate() {
    for (int i = 0; i < CloudCount; ++i)
        CreateClouds();
}

void EnvironmentScript::CreateClouds() {
    if (static_cast<int>(clouds.size()) < CloudCount)
        return Log::warning("EnvironmentScript: needs six cloud templates");
    const Prefab& cloud = clouds[static_cast<size_t>(Random::range(0, CloudCount))];
    const Vec3 local(SpawnX, Random::range(LowestY, HighestY), 0.0f);
    instantiate(cloud, {&transform(), transform().transformPoint(local), transform().rotation()});
}

} // namespace rl
