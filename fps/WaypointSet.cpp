/*
 * Keeps a route as an ordered list of object references, found by index or by object. A destroyed
 * waypoint keeps its slot, so later indices do not shift.
 */
#include "fps/WaypointSet.h"

#include <string>

#include "engine/core/World.h"

namespace rl {

GameObject* WaypointSet::waypoint(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return wayPoints[static_cast<size_t>(index)].get();
}

std::optional<int> WaypointSet::indexOf(const GameObject* point) const {
    // Without this, null would match the slot of a destroyed waypoint.
    if (!point) return std::nullopt;
    for (int i = 0; i < count(); ++i)
        if (wayPoints[static_cast<size_t>(i)].get() == point) return i;
    return std::nullopt;
}

// A missing waypoint gives the origin, so callers that must tell them apart need waypoint().
Vec3 WaypointSet::position(int index) const {
    GameObject* point = waypoint(index);
    return point ? point->transform().position() : Vec3(0.0f);
}

void WaypointSet::addPoints(const std::vector<Vec3>& positions) {
    for (const Vec3& p : positions) {
        GameObject* point =
            world().createObject("Waypoint" + std::to_string(wayPoints.size()), &transform());
        point->transform().setPosition(p);
        wayPoints.emplace_back(point);
    }
}

} // namespace rl
