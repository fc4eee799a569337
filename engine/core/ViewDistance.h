#pragma once
// How far a point looks from whoever watches the world: the distance to the nearest camera,
// scaled by its zoom, so a body seen through a scope counts as near. What spends less on what
// looks far (the rig's posing) asks it; the renderer's cameras answer it, installed as a world
// service. A world without one answers 0: everything is near and gets full detail.
#include "engine/core/Math.h"

namespace rl {

class World;

class ViewDistance {
public:
    virtual ~ViewDistance() = default;
    virtual float apparentDistance(const World& world, const Vec3& point) const = 0;
};

// The installed answer, or 0 without one.
float viewDistanceOf(const World& world, const Vec3& point);

} // namespace rl
