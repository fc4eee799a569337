#pragma once
// Moves an object round a closed loop of points at a steady speed, pausing a random while at
// each one; frozen while the mission is paused, won or lost. No nav mesh, no perception.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "fps/TransformRef.h"

namespace rl {

struct AudioClip;

enum class PatrolBehaviorState { MovingToNextPatrolPoint = 0, WaitingForNextMove = 1 };

class WalkHandle : public Component {
public:
    std::vector<TransformRef> patrolPoints;
    float patrolWalkSpeed = 2.0f;
    float delayAtPatrolPointMin = 2.0f;
    float delayAtPatrolPointMax = 5.0f;
    PatrolBehaviorState patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
    int patrolPointIndex = 0;
    float timeToWaitBeforeNextMove = 0.0f;
    TransformRef uperFan, backFan;

    // Within this distance of a point the walker stops there.
    static constexpr float ArrivalDistance = 5.0f;

    void onCreate() override;
    void update() override;

    Vec3 GetCurrentDestination() const;
    void ChooseNextDestination();
    void UpdateMovingToNextPatrolPoint();
    void UpdateWaitingForNextMove();
    void UseGravity();
    void PlayAudioClipAnimalHit(const std::shared_ptr<AudioClip>& clip, const Vec3& position,
                                float volume);
};

} // namespace rl
