/*
 * Turns the places of a level file into world positions, and makes the markers and waypoint routes
 * that stand on them. Both go through positionOn, so height is worked out in one place.
 */
#include "content/levels/LevelSite.h"

#include "content/TerrainCache.h"
#include "engine/core/World.h"
#include "fps/WaypointSet.h"

namespace rl {

Vec3 positionOn(TerrainLayout layout, const Place& p) {
    // The lift is added in either case: ground at 12 with aboveGround 3 gives 15, and a given y of
    // 20 gives 23.
    const float y = p.y ? *p.y : groundHeight(layout, p.x, p.z);
    return {p.x, y + p.aboveGround, p.z};
}

GameObject* LevelSite::marker(const std::string& name, const Place& p, GameObject* parent) const {
    GameObject* o = world.createObject(name, &(parent ? parent : &root)->transform());
    // Set in world space, so a parent that is moved or turned does not shift the marker.
    o->transform().setPositionAndRotation(position(p), math::euler(0, p.heading, 0));
    return o;
}

WaypointSet* LevelSite::route(const std::string& name, const std::vector<Place>& places) const {
    auto* set = world.createObject(name, &root.transform())->addComponent<WaypointSet>();
    std::vector<Vec3> points;
    for (const Place& p : places)
        points.push_back(position(p));
    set->addPoints(points);
    return set;
}

} // namespace rl
