#pragma once
// An ordered route of waypoint objects that soldiers patrol and spawn groups hand out.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace rl {

class WaypointSet : public Component {
public:
    std::vector<Ref<GameObject>> wayPoints;

    int count() const { return static_cast<int>(wayPoints.size()); }
    // The waypoint at a 0-based index; null when out of range or destroyed.
    GameObject* waypoint(int index) const;
    // The 0-based index of a waypoint; empty when it is not on the route.
    std::optional<int> indexOf(const GameObject* point) const;
    Vec3 position(int index) const;

    // Makes one child waypoint per position, in order.
    void addPoints(const std::vector<Vec3>& positions);
};

} // namespace rl
