/*
 * Ties a component to an agent in the nav crowd and mirrors its position to the transform. Speed,
 * acceleration, the stopped flag and the destination are kept here as well as in the crowd, so
 * ensureJoined() can hand them to a new crowd agent when the old one is gone. The setters join on
 * demand, while the queries only read and fall back to neutral answers when there is no crowd or
 * id.
 */
#include "engine/nav/NavAgent.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"

namespace rl {

namespace {
constexpr float JoinSearchDistance = 4.0f;
}

void NavAgent::onEnable() {
    NavWorld::of(world()).track(this);
    ensureJoined();
}

void NavAgent::onDisable() {
    leave();
    if (NavWorld* nav = world().system<NavWorld>()) nav->untrack(this);
}

bool NavAgent::ensureJoined() {
    return ensureJoined(NavWorld::of(world()));
}

bool NavAgent::ensureJoined(NavWorld& nav) {
    NavCrowd* crowd = nav.crowd();
    if (!crowd) return false;
    // An id is only meaningful within the generation that issued it; after a change the agent is
    // added again.
    if (id_ >= 0 && generation_ == nav.generation_ && crowd->contains(id_)) return true;
    // The crowd works with the feet: with baseOffset 1 and the transform at height 3, the agent
    // joins at height 2. follow() adds the offset back.
    const Vec3 feet = transform().position() - Vec3(0, baseOffset, 0);
    const auto onMesh = nav.nearestPoint(feet, JoinSearchDistance);
    id_ = crowd->addAgent(onMesh.value_or(feet), {radius, height, speed_, acceleration_});
    generation_ = nav.generation_;
    if (id_ < 0) return false;
    if (stopped_) crowd->stop(id_);
    if (destination_) crowd->setDestination(id_, *destination_);
    return true;
}

void NavAgent::leave() {
    NavWorld* nav = world().system<NavWorld>();
    // With another generation the same id could belong to a different agent, so it is only
    // forgotten.
    if (nav && nav->crowd() && id_ >= 0 && generation_ == nav->generation_)
        nav->crowd()->removeAgent(id_);
    id_ = -1;
}

void NavAgent::follow(NavCrowd& crowd) {
    transform().setPosition(crowd.position(id_) + Vec3(0, baseOffset, 0));
}

void NavAgent::setSpeed(float s) {
    speed_ = s;
    if (ensureJoined()) NavWorld::of(world()).crowd()->setSpeed(id_, s);
}

void NavAgent::setAcceleration(float a) {
    acceleration_ = a;
    if (ensureJoined()) NavWorld::of(world()).crowd()->setAcceleration(id_, a);
}

bool NavAgent::setDestination(const Vec3& point) {
    if (!ensureJoined()) return false;
    if (!NavWorld::of(world()).crowd()->setDestination(id_, point)) return false;
    // Remembered only once the crowd accepts it, so a refused point leaves the earlier destination
    // for a later rejoin.
    destination_ = point;
    return true;
}

bool NavAgent::isStopped() const {
    return stopped_;
}

void NavAgent::setStopped(bool stopped) {
    stopped_ = stopped;
    if (!ensureJoined()) return;
    if (stopped)
        NavWorld::of(world()).crowd()->stop(id_);
    else
        NavWorld::of(world()).crowd()->resume(id_);
}

void NavAgent::resetPath() {
    // Cleared before joining, or a fresh join would send the old destination again.
    destination_.reset();
    if (ensureJoined()) NavWorld::of(world()).crowd()->resetPath(id_);
}

bool NavAgent::hasPath() const {
    NavWorld* nav = world().system<NavWorld>();
    return nav && nav->crowd() && id_ >= 0 && nav->crowd()->hasPath(id_);
}

bool NavAgent::isOnNavMesh() const {
    NavWorld* nav = world().system<NavWorld>();
    return nav && nav->crowd() && id_ >= 0 && nav->crowd()->isOnMesh(id_);
}

float NavAgent::remainingDistance() const {
    NavWorld* nav = world().system<NavWorld>();
    if (!nav || !nav->crowd() || id_ < 0) return std::numeric_limits<float>::infinity();
    return nav->crowd()->remainingDistance(id_);
}

Vec3 NavAgent::velocity() const {
    NavWorld* nav = world().system<NavWorld>();
    return nav && nav->crowd() && id_ >= 0 ? nav->crowd()->velocity(id_) : Vec3(0.0f);
}

bool NavAgent::warp(const Vec3& point) {
    if (!ensureJoined()) return false;
    NavCrowd& crowd = *NavWorld::of(world()).crowd();
    if (!crowd.warp(id_, point)) return false;
    // Moves the transform at once instead of waiting for the next step.
    follow(crowd);
    return true;
}

} // namespace rl
