/*
 * Keeps a table of agents addressed by id and drives the matching slots of a Detour crowd. A
 * public call looks its id up with find, changes the Agent record, then passes the change to the
 * slot; update moves the agents, and the getters read the result back from Detour. Destinations
 * are snapped to the mesh with a separate query before the crowd sees them. Ids stay fixed while
 * slots can be reused or reassigned, so the record's slot is the one link between the two. If
 * set-up fails no agent is added, so find stops calls by id.
 */
#include "engine/nav/NavCrowd.h"

#include "engine/core/Log.h"
#include "engine/nav/NavQuery.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace rl {
namespace {

// Detour allocates these objects itself, so they must go back through its own free functions, not
// delete.
struct CrowdFree {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
struct QueryFree {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

bool validParams(const NavAgentParams& p) {
    const auto ok = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    return ok(p.radius) && ok(p.height) && p.height > 0.0f && ok(p.speed) && ok(p.acceleration);
}

// An agent heading somewhere steers round its neighbours; one standing still has no velocity to
// plan, so it only keeps its distance (separation) and is pushed aside like any other.
dtCrowdAgentParams toDetour(const NavAgentParams& p, bool heading) {
    // Zeroed first: the avoidance type stays 0, which selects the quality that makeCrowd stores at
    // index 0.
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxSpeed = p.speed;
    d.maxAcceleration = p.acceleration;
    // Ranges in agent radii: neighbours seen for avoidance, and how far ahead the path is
    // straightened.
    d.collisionQueryRange = p.radius * 12.0f;
    // With a radius of 0.4 the two ranges are 4.8 m and 12 m.
    d.pathOptimizationRange = p.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_SEPARATION;
    if (heading) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    return d;
}

// Velocity sampling of middling quality: five directions on two rings, refined twice. Detour's
// own default refines five times, which costs three times as much for little visible gain.
dtObstacleAvoidanceParams avoidanceQuality() {
    dtObstacleAvoidanceParams q{};
    q.velBias = 0.5f;
    q.weightDesVel = 2.0f;
    q.weightCurVel = 0.75f;
    q.weightSide = 0.75f;
    q.weightToi = 2.5f;
    q.horizTime = 2.5f;
    q.gridSize = 33;
    q.adaptiveDivs = 5;
    q.adaptiveRings = 2;
    q.adaptiveDepth = 2;
    return q;
}

} // namespace

struct NavCrowd::Impl {
    struct Agent {
        // Index into the current dtCrowd; warp may change it, so read it afresh instead of keeping
        // a copy.
        int slot = -1;
        NavAgentParams params;
        std::optional<Vec3> destination;
        bool stopped = false;
        bool avoiding = false; // steering round the others (see toDetour)
        // The last destination snapped to the mesh and where it landed: soldiers send the same
        // one again every look round, and the mesh does not change under a crowd.
        std::optional<Vec3> snappedFrom;
        // Empty while snappedFrom is set means the search found no mesh there; that miss is
        // remembered too.
        std::optional<nav::MeshPoint> snappedTo;
        // A stopped agent keeps its destination but does not count as heading.
        bool heading() const { return destination && !stopped; }
    };

    NavMesh* mesh = nullptr;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    int capacity = 0;
    float maxAgentRadius = 0.0f;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query; // our own questions, not the crowd's
    dtQueryFilter filter;                             // same as the crowd's default filter
    // By id: ids count up from 0 and are never reused, so a removed agent leaves an empty place.
    std::vector<std::optional<Agent>> agents;
    // Living agents only; agents.size() also counts the removed ones.
    int agentCount = 0;
    bool ready = false;

    bool contains(NavAgentId id) const {
        return id >= 0 && static_cast<std::size_t>(id) < agents.size() &&
               agents[static_cast<std::size_t>(id)].has_value();
    }
    // The pointer leads into the agents vector, so it is valid only until addAgent appends to it.
    Agent* find(NavAgentId id) {
        if (contains(id)) return &*agents[static_cast<std::size_t>(id)];
        Log::error("NavCrowd: no agent " + std::to_string(id));
        return nullptr;
    }

    const dtCrowdAgent& detour(const Agent& agent) const { return *crowd->getAgent(agent.slot); }

    std::optional<nav::MeshPoint> snap(const Vec3& point) const {
        return nav::snap(*query, filter, point, mesh->searchExtents());
    }

    std::optional<nav::MeshPoint> snapDestination(Agent& agent, const Vec3& point) const {
        // Compares bytes, so the test is exact; 0 and -0 count as different, which costs one more
        // search and nothing else.
        if (!agent.snappedFrom || std::memcmp(&*agent.snappedFrom, &point, sizeof(Vec3)) != 0) {
            agent.snappedTo = snap(point);
            agent.snappedFrom = point;
        }
        return agent.snappedTo;
    }

    // Returns the Detour slot, or -1 when none is free. Off the mesh the raw position is used, and
    // Detour then marks the agent invalid. It starts without avoidance, matching avoiding = false
    // in a new record.
    int place(const Vec3& position, const NavAgentParams& params) {
        const auto onMesh = snap(position);
        const Vec3 start = onMesh ? onMesh->position : position;
        const dtCrowdAgentParams detourParams = toDetour(params, false);
        return crowd->addAgent(nav::raw(start), &detourParams);
    }

    static std::unique_ptr<dtCrowd, CrowdFree> makeCrowd(int capacity, float maxAgentRadius,
                                                         NavMesh& mesh) {
        std::unique_ptr<dtCrowd, CrowdFree> made(dtAllocCrowd());
        if (made && !made->init(capacity, maxAgentRadius, mesh.detourMesh())) made.reset();
        if (made) {
            // Done for every crowd made here, so agents steer the same after grow has swapped
            // crowds.
            const dtObstacleAvoidanceParams quality = avoidanceQuality();
            made->setObstacleAvoidanceParams(0, &quality);
        }
        return made;
    }

    // Detour's crowd has a fixed size: a full one is swapped for one twice as large. The agents
    // go over in slot order, so they keep their slots (and the order they are updated in),
    // where they stand, as fast as they move, on the paths they had.
    bool grow() {
        // Made before anything is touched: if this fails, the old crowd and its slots still stand.
        auto bigger = makeCrowd(capacity * 2, maxAgentRadius, *mesh);
        if (!bigger) return false;
        // Detour hands out the lowest free slot, so adding in slot order to an empty crowd repeats
        // the numbering. Id order would not: with four slots, remove id 0 and add id 4, and id 4
        // sits in slot 0 ahead of id 1. There are no gaps, as grow runs only when the crowd is
        // full.
        std::vector<Agent*> bySlot(static_cast<std::size_t>(capacity), nullptr);
        for (auto& entry : agents)
            if (entry) bySlot[static_cast<std::size_t>(entry->slot)] = &*entry;
        for (Agent* agent : bySlot) {
            if (!agent) continue;
            const dtCrowdAgent& old = *crowd->getAgent(agent->slot);
            agent->slot = bigger->addAgent(old.npos, &old.params);
            carryOver(old, *bigger, agent->slot);
        }
        // Destroys the old crowd, so it must follow the loop, which still reads agents and
        // corridors from it.
        crowd = std::move(bigger);
        capacity *= 2;
        return true;
    }

    // Runs after addAgent, which resets motion and target. It restores the velocities, then the
    // target according to the state it was in.
    static void carryOver(const dtCrowdAgent& old, dtCrowd& into, int slot) {
        dtCrowdAgent& fresh = *into.getEditableAgent(slot);
        fresh.partial = old.partial;
        fresh.topologyOptTime = old.topologyOptTime;
        fresh.desiredSpeed = old.desiredSpeed;
        dtVcopy(fresh.dvel, old.dvel);
        dtVcopy(fresh.nvel, old.nvel);
        dtVcopy(fresh.vel, old.vel);
        switch (old.targetState) {
        case DT_CROWDAGENT_TARGET_NONE:
            break;
        case DT_CROWDAGENT_TARGET_VELOCITY:
            // In this state Detour keeps the requested velocity in targetPos.
            into.requestMoveVelocity(slot, old.targetPos);
            break;
        case DT_CROWDAGENT_TARGET_VALID:
        case DT_CROWDAGENT_TARGET_FAILED:
            // The finished path is copied rather than requested again, so the agent walks on
            // without a pause for planning. A failed target keeps its failed state, so hasPath
            // goes on answering false.
            fresh.corridor.setCorridor(old.corridor.getTarget(), old.corridor.getPath(),
                                       old.corridor.getPathCount());
            fresh.targetState = old.targetState;
            fresh.targetRef = old.targetRef;
            dtVcopy(fresh.targetPos, old.targetPos);
            fresh.targetReplan = old.targetReplan;
            fresh.targetReplanTime = old.targetReplanTime;
            break;
        default: // still planning in the old crowd's queue: plan again
            into.requestMoveTarget(slot, old.targetRef, old.targetPos);
            break;
        }
    }

    // Grows only after a first attempt finds no slot, then tries once more; 128 places become 256.
    // A result of -1 means the larger crowd could not be made.
    int placeOrGrow(const Vec3& position, const NavAgentParams& params) {
        const int slot = place(position, params);
        return slot >= 0 || !grow() ? slot : place(position, params);
    }

    // Needs a destination to be set, as it is read without a check.
    void requestMove(Agent& agent) {
        if (const auto target = snapDestination(agent, *agent.destination))
            crowd->requestMoveTarget(agent.slot, target->poly, nav::raw(target->position));
    }

    void updateParams(Agent& agent) {
        // Detour replaces the whole parameter block, so it is rebuilt from the record, including
        // the avoidance flag.
        const dtCrowdAgentParams detourParams = toDetour(agent.params, agent.avoiding);
        crowd->updateAgentParameters(agent.slot, &detourParams);
    }

    // After the destination or the stop changed: avoidance follows whether it is heading off.
    void followCourse(Agent& agent) {
        // Repeated orders that leave the heading unchanged skip the parameter update.
        if (agent.heading() == agent.avoiding) return;
        agent.avoiding = agent.heading();
        updateParams(agent);
    }

    // Straightens the polygons the agent still has ahead of it and adds up the legs, so no new
    // search is needed.
    float corridorLength(const dtCrowdAgent& agent) const {
        const dtPathCorridor& corridor = agent.corridor;
        return nav::pathLength(nav::straightPath(
            *query, nav::toVec3(corridor.getPos()), nav::toVec3(corridor.getTarget()),
            {corridor.getPath(), static_cast<std::size_t>(corridor.getPathCount())}));
    }

    // Runs a full path search on each call. A partial path counts with the length of its reachable
    // part; infinity means an end is off the mesh or no path came back.
    float plannedLength(const Vec3& from, const Vec3& to) const {
        const auto start = snap(from);
        const auto end = snap(to);
        if (!start || !end) return std::numeric_limits<float>::infinity();
        const auto corners = nav::findPath(*query, filter, *start, *end, NavPathMode::Partial);
        return corners.empty() ? std::numeric_limits<float>::infinity() : nav::pathLength(corners);
    }
};

NavCrowd::NavCrowd(NavMesh& mesh, int maxAgents, float maxAgentRadius)
    : impl_(std::make_unique<Impl>()) {
    impl_->mesh = &mesh;
    // At least 1, because growth doubles the capacity and 0 would stay 0.
    impl_->capacity = std::max(maxAgents, 1);
    impl_->maxAgentRadius = maxAgentRadius;
    impl_->crowd = Impl::makeCrowd(impl_->capacity, maxAgentRadius, mesh);
    impl_->query.reset(dtAllocNavMeshQuery());
    // The order matters: init is called only once both the crowd and the query exist.
    impl_->ready = impl_->crowd && impl_->query &&
                   !dtStatusFailed(impl_->query->init(mesh.detourMesh(), nav::QueryNodes));
    if (!impl_->ready) Log::error("NavCrowd: cannot set up the crowd");
}

NavCrowd::~NavCrowd() = default;

NavAgentId NavCrowd::addAgent(const Vec3& position, const NavAgentParams& params) {
    if (!impl_->ready) return InvalidNavAgent;
    if (!validParams(params)) {
        Log::error("NavCrowd: agent sizes, speed and acceleration must be finite and not "
                   "negative, height above zero");
        return InvalidNavAgent;
    }
    // The new agent joins the table after this call, so a grow inside it moves just the agents
    // that already have slots.
    const int slot = impl_->placeOrGrow(position, params);
    if (slot < 0) {
        Log::error("NavCrowd: the crowd is full and cannot grow");
        return InvalidNavAgent;
    }
    // The id is the index the record is about to get.
    const auto id = static_cast<NavAgentId>(impl_->agents.size());
    Impl::Agent agent;
    agent.slot = slot;
    agent.params = params;
    impl_->agents.emplace_back(std::move(agent));
    ++impl_->agentCount;
    return id;
}

void NavCrowd::removeAgent(NavAgentId id) {
    if (Impl::Agent* agent = impl_->find(id)) {
        impl_->crowd->removeAgent(agent->slot);
        // Emptied, not erased: erasing would shift the later records and break their ids.
        impl_->agents[static_cast<std::size_t>(id)].reset();
        --impl_->agentCount;
    }
}

bool NavCrowd::contains(NavAgentId id) const {
    return impl_->contains(id);
}
int NavCrowd::agentCount() const {
    return impl_->agentCount;
}
int NavCrowd::capacity() const {
    return impl_->capacity;
}

bool NavCrowd::setDestination(NavAgentId id, const Vec3& point) {
    Impl::Agent* agent = impl_->find(id);
    if (!agent || impl_->detour(*agent).state == DT_CROWDAGENT_STATE_INVALID) return false;
    // Everything that can fail comes before the record changes, so a refused order leaves the old
    // destination in force.
    const auto target = impl_->snapDestination(*agent, point);
    if (!target) return false;
    // Stores the snapped point, so destination and remainingDistance refer to a place on the mesh.
    // A stopped agent just remembers it, and resume sends it to Detour.
    agent->destination = target->position;
    if (!agent->stopped)
        impl_->crowd->requestMoveTarget(agent->slot, target->poly, nav::raw(target->position));
    impl_->followCourse(*agent);
    return true;
}

void NavCrowd::resetPath(NavAgentId id) {
    if (Impl::Agent* agent = impl_->find(id)) {
        // Must precede followCourse, which reads the destination to decide whether avoidance goes
        // off. The stopped flag is left as it was.
        agent->destination.reset();
        impl_->crowd->resetMoveTarget(agent->slot);
        impl_->followCourse(*agent);
    }
}

void NavCrowd::stop(NavAgentId id) {
    if (Impl::Agent* agent = impl_->find(id)) {
        agent->stopped = true;
        // Detour forgets the target here; the record's destination is what resume plans from.
        impl_->crowd->resetMoveTarget(agent->slot);
        impl_->followCourse(*agent);
    }
}

void NavCrowd::resume(NavAgentId id) {
    Impl::Agent* agent = impl_->find(id);
    // An agent that is already moving returns here, so a needless resume does not make it plan
    // again.
    if (!agent || !agent->stopped) return;
    agent->stopped = false;
    if (agent->destination) impl_->requestMove(*agent);
    impl_->followCourse(*agent);
}

bool NavCrowd::isStopped(NavAgentId id) const {
    const Impl::Agent* agent = impl_->find(id);
    return agent && agent->stopped;
}

void NavCrowd::setSpeed(NavAgentId id, float speed) {
    Impl::Agent* agent = impl_->find(id);
    if (!agent) return;
    // The negated comparison catches NaN, the second test infinity.
    if (!(speed >= 0.0f) || !std::isfinite(speed)) {
        Log::error("NavCrowd: speed must be finite and not negative");
        return;
    }
    // Kept in the record because later parameter updates and warp build Detour's block from it.
    agent->params.speed = speed;
    impl_->updateParams(*agent);
}

void NavCrowd::setAcceleration(NavAgentId id, float acceleration) {
    Impl::Agent* agent = impl_->find(id);
    if (!agent) return;
    if (!(acceleration >= 0.0f) || !std::isfinite(acceleration)) {
        Log::error("NavCrowd: acceleration must be finite and not negative");
        return;
    }
    agent->params.acceleration = acceleration;
    impl_->updateParams(*agent);
}

bool NavCrowd::warp(NavAgentId id, const Vec3& point) {
    Impl::Agent* agent = impl_->find(id);
    // Checked before the agent is taken out, so a failed warp leaves it where it was with its
    // path.
    if (!agent || !impl_->snap(point)) return false;
    // Detour has no teleport; a fresh agent in the freed slot starts clean at the new point.
    impl_->crowd->removeAgent(agent->slot);
    // One slot has just been freed, so there is room without growing. Detour takes the first free
    // slot, which may be a different one.
    agent->slot = impl_->place(point, agent->params);
    agent->destination.reset();
    agent->avoiding = false; // placed standing
    // The stopped flag survives: an agent warped while stopped needs resume before it follows a
    // new destination.
    return true;
}

void NavCrowd::update(float dt) {
    // Zero, negative and NaN time steps fail the comparison and are skipped.
    if (impl_->ready && dt > 0.0f) impl_->crowd->update(dt, nullptr);
}

Vec3 NavCrowd::position(NavAgentId id) const {
    const Impl::Agent* agent = impl_->find(id);
    return agent ? nav::toVec3(impl_->detour(*agent).npos) : Vec3(0.0f);
}

Vec3 NavCrowd::velocity(NavAgentId id) const {
    const Impl::Agent* agent = impl_->find(id);
    return agent ? nav::toVec3(impl_->detour(*agent).vel) : Vec3(0.0f);
}

std::optional<Vec3> NavCrowd::destination(NavAgentId id) const {
    const Impl::Agent* agent = impl_->find(id);
    return agent ? agent->destination : std::nullopt;
}

// A path still being planned counts, and so does the kept destination of a stopped agent; only a
// failed plan or a missing destination gives false.
bool NavCrowd::hasPath(NavAgentId id) const {
    const Impl::Agent* agent = impl_->find(id);
    return agent && agent->destination &&
           impl_->detour(*agent).targetState != DT_CROWDAGENT_TARGET_FAILED;
}

float NavCrowd::remainingDistance(NavAgentId id) const {
    const Impl::Agent* agent = impl_->find(id);
    if (!agent || !agent->destination) return 0.0f;
    const dtCrowdAgent& detour = impl_->detour(*agent);
    // Only a valid target has a corridor that leads to the destination.
    if (!agent->stopped && detour.targetState == DT_CROWDAGENT_TARGET_VALID)
        return impl_->corridorLength(detour);
    // Still planning, or stopped (Detour then drops the corridor): ask the mesh.
    return impl_->plannedLength(nav::toVec3(detour.npos), *agent->destination);
}

bool NavCrowd::isOnMesh(NavAgentId id) const {
    const Impl::Agent* agent = impl_->find(id);
    return agent && impl_->detour(*agent).state != DT_CROWDAGENT_STATE_INVALID;
}

} // namespace rl
