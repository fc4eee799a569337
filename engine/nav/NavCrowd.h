#pragma once
// Agents walking on a NavMesh (Detour crowd: path following, steering, local avoidance).
// Agents are named by ids that are never reused; a call with an unknown id is logged and
// does nothing. The mesh must outlive the crowd.
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

#include <memory>
#include <optional>

namespace rl {

using NavAgentId = int;
constexpr NavAgentId InvalidNavAgent = -1;

struct NavAgentParams {
    float radius = 0.4f;
    float height = 1.8f;
    float speed = 3.5f;        // metres per second
    float acceleration = 8.0f; // metres per second squared
};

class NavCrowd {
public:
    // Room for `maxAgents` at first; a full crowd grows as more agents join.
    explicit NavCrowd(NavMesh& mesh, int maxAgents = 128, float maxAgentRadius = 1.0f);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Places the agent on the mesh point nearest to position; away from the mesh it is added
    // but stands still (isOnMesh false) until warped. InvalidNavAgent when the parameters are
    // invalid or no room can be made.
    NavAgentId addAgent(const Vec3& position, const NavAgentParams& params = {});
    void removeAgent(NavAgentId id);
    bool contains(NavAgentId id) const;
    int agentCount() const;
    int capacity() const; // agents it has room for before it grows

    // False, with nothing changed, when the agent is off the mesh or no mesh is near point.
    bool setDestination(NavAgentId id, const Vec3& point);
    void resetPath(NavAgentId id);
    // A stopped agent slows down and keeps its destination; resume plans again from where it is.
    void stop(NavAgentId id);
    void resume(NavAgentId id);
    bool isStopped(NavAgentId id) const;
    void setSpeed(NavAgentId id, float speed);
    void setAcceleration(NavAgentId id, float acceleration);
    // Moves the agent onto the mesh at point and drops its path; false when no mesh is near.
    bool warp(NavAgentId id, const Vec3& point);

    void update(float dt);

    Vec3 position(NavAgentId id) const;
    Vec3 velocity(NavAgentId id) const;
    std::optional<Vec3> destination(NavAgentId id) const; // on the mesh
    // True from setDestination until resetPath or warp, also after arriving; false when
    // planning failed.
    bool hasPath(NavAgentId id) const;
    // Along the path to its end (the reachable point nearest to the destination); zero with
    // no destination, infinity when no path is known.
    float remainingDistance(NavAgentId id) const;
    bool isOnMesh(NavAgentId id) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace rl
