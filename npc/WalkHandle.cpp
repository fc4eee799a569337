/*
 * Walks an object straight from point to point with a two-state machine: moving until it is near
 * the current point, then waiting out a random delay before the next is chosen. Each frame runs
 * one of the two states, and the wait timer set on arrival is what hands control back to moving.
 */
#include "npc/WalkHandle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "fps/PositionalAudio.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {
constexpr float AnimalHitMinDistance = 150.0f;
}

void WalkHandle::onCreate() {
    // These flags are global, so creating a walker clears a pause, win or loss for everything that
    // reads them.
    GlobalConstant::isGameOver = false;
    GlobalConstant::isPause = false;
    GlobalConstant::isSuccess = false;
    patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
    patrolPointIndex = 0;
    timeToWaitBeforeNextMove = -1.0f;
    expose("UseGravity", [this] { UseGravity(); });
}

void WalkHandle::update() {
    if (GlobalConstant::isPause || GlobalConstant::isSuccess || GlobalConstant::isGameOver) return;
    // Choosing the next point takes a remainder by the number of points, so an empty list must not
    // get that far.
    if (patrolPoints.empty()) return;
    if (patrolBehaviorState == PatrolBehaviorState::MovingToNextPatrolPoint)
        UpdateMovingToNextPatrolPoint();
    else
        UpdateWaitingForNextMove();
}

Vec3 WalkHandle::GetCurrentDestination() const {
    const auto index = static_cast<size_t>(patrolPointIndex);
    // A missing point yields the walker's own position, so it counts as arrived at once, waits,
    // and goes on to the next.
    if (index >= patrolPoints.size() || !patrolPoints[index]) return transform().position();
    return patrolPoints[index]->position();
}

void WalkHandle::ChooseNextDestination() {
    // Wraps to close the loop: with three points the index runs 0, 1, 2, 0.
    patrolPointIndex = (patrolPointIndex + 1) % static_cast<int>(patrolPoints.size());
}

void WalkHandle::UpdateMovingToNextPatrolPoint() {
    const Vec3 destination = GetCurrentDestination();
    const Vec3 toDestination = destination - transform().position();
    // Normalising a vector of zero length would give an invalid direction, so very close to the
    // point the old heading is kept.
    if (glm::length(toDestination) > 1e-4f) transform().setForward(glm::normalize(toDestination));
    transform().setPosition(transform().position() +
                            transform().forward() * patrolWalkSpeed * world().clock.deltaTime);
    // Tested after the step, against the destination read before it. At speed 2 and a frame of
    // 0.02 s a step is 0.04, far below the arrival distance of 5.
    if (math::distance(transform().position(), destination) < ArrivalDistance) {
        patrolBehaviorState = PatrolBehaviorState::WaitingForNextMove;
        timeToWaitBeforeNextMove = Random::range(delayAtPatrolPointMin, delayAtPatrolPointMax);
    }
}

void WalkHandle::UpdateWaitingForNextMove() {
    timeToWaitBeforeNextMove -= world().clock.deltaTime;
    // Only a negative timer ends the wait: a delay of 2.0 with frames of 0.5 s reaches 0.0 on the
    // fourth and moves on with the fifth.
    if (timeToWaitBeforeNextMove >= 0.0f) return;
    ChooseNextDestination();
    patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
}

void WalkHandle::UseGravity() {
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->setUseGravity(true);
}

void WalkHandle::PlayAudioClipAnimalHit(const std::shared_ptr<AudioClip>& clip,
                                        const Vec3& position, float volume) {
    PositionalAudio::Settings settings;
    settings.volume = volume;
    settings.minDistance = AnimalHitMinDistance;
    PositionalAudio::PlayClipAt(world(), clip, position, settings, "Animal Hit");
}

} // namespace rl
