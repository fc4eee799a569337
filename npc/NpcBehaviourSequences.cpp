// NpcBehaviour: the behaviour sequences (guard, patrol, attack), the shot, the turn and the
// background sequences.
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "fps/NpcWeapon.h"
#include "fps/WaypointSet.h"
#include "npc/NpcBehaviour.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {

constexpr float HuntingAttackRange = 2048.0f;
constexpr float InterestRangeWhenHit = 6.0f;
// Added to the current time after a shot to give attackTime. Until that moment the guard and
// patrol loops give no movement orders.
constexpr float AttackFiringSeconds = 2.0f;
constexpr float ShotPauseSpread = 0.75f;
constexpr float AttackTurnSpeed = 20.0f;
constexpr float AttackTurnSeconds = 2.0f;
constexpr float ModelYawDegreesPerSecond = 180.0f;
constexpr float FollowRunKeepSeconds = 2.0f;

// The list must not be empty, since an element is always indexed. The callers test for that first.
template <class T> const T& pickAtRandom(const std::vector<T>& items) {
    return items[static_cast<size_t>(Random::range(0, static_cast<int>(items.size())))];
}

} // namespace

// Chooses the main behaviour: a hunter goes for the player, standWatch or a missing first waypoint
// means guarding, and anything else patrols. StandWatch and Patrol call it again once huntPlayer
// is set. It stops every sequence first, so the background ones have to be started anew each time.
void NpcBehaviour::SpawnNPC() {
    stopEverySequence();
    if (!agentUsable()) {
        stopEverySequence();
        // The terrain, and its nav mesh, may be a scene still on its way: try again then.
        if (world().hasPendingLoads()) return invoke("SpawnNPC", 0.0f);
        reportMissingNavMesh();
        return;
    }
    spawnTime = now();
    startBackgroundSequences();

    if (huntPlayer) {
        factionNum = 2;
        aimAtPlayer();
        lastVisibleTargetPosition =
            playerPosition() +
            (playerTransform ? playerTransform->up() : math::Up) * targetEyeHeight;
        attackRange = HuntingAttackRange;
        // A hunter that does not attack gets no behaviour sequence here, just the one travel order
        // below.
        if (attacksWhatItSees()) startSequence("Behaviour", AttackTarget());
        speedAmt = runSpeed;
        TravelToPoint(playerPosition());
        return;
    }

    // firstWaypoint counts from 1 and the group from 0, so the default of 1 fetches index 0. A
    // null result falls back to guarding.
    GameObject* first = waypointGroup ? waypointGroup->waypoint(firstWaypoint - 1) : nullptr;
    if (standWatch || !first) {
        TravelToPoint(startPosition);
        startSequence("Behaviour", StandWatch());
        return;
    }
    curWayPoint = first;
    speedAmt = runSpeed;
    // If the patrol later loses its waypoint and hands over to StandWatch, this is the place that
    // gets guarded.
    startPosition = first->transform().position();
    TravelToPoint(startPosition);
    startSequence("Behaviour", Patrol());
}

// ---- steps shared by guarding and patrolling ----

void NpcBehaviour::updateRangeOfInterest() {
    const bool hitRecently = now() < attackedTime + AlertSeconds;
    // The constant is a factor, not a distance: an attackRange of 30 becomes 180 until
    // AlertSeconds have passed since attackedTime, then drops back to 30.
    attackRangeAmt = hitRecently ? attackRange * InterestRangeWhenHit : attackRange;
}

void NpcBehaviour::setUpCollisions() {
    // collisionState is set only after the work is done, so an inactive player or a missing
    // capsule just means another try on the next pass.
    if (collisionState || !playerObj || !playerObj->activeInHierarchy()) return;
    Collider* capsule = playerCapsule();
    if (!capsule) return;
    for (const Ref<Collider>& collider : colliders)
        if (collider) Physics::ignoreCollision(*collider, *capsule);
    collisionState = true;
}

bool NpcBehaviour::perceivesTarget() const {
    // Hearing counts even without a target. AttackTarget may therefore start with a null target,
    // in which case attackShouldEnd is true and endAttack clears the heard flags.
    return (target && targetVisible) || heardPlayer || heardTarget;
}

void NpcBehaviour::askRegistryForTarget() {
    if (NPCRegistryComponent)
        NPCRegistryComponent->FindClosestTarget(gameObject(), *this, transform().position(),
                                                attackRangeAmt, factionNum);
}

void NpcBehaviour::chooseFollowSpeed(float distanceToPlayer) {
    // With pickNextDestDist at 2.5 it runs beyond 5 units. Closer in, it keeps its speed until two
    // seconds have passed since it was last that far away, so it doesn't flicker between walking
    // and running at the border.
    if (distanceToPlayer > 2.0f * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime = now();
    } else if (now() - lastRunTime > FollowRunKeepSeconds) {
        speedAmt = walkSpeed;
    }
}

void NpcBehaviour::followThePlayer() {
    const float e = math::distance(playerPosition(), transform().position());
    if (e <= pickNextDestDist) return stop();
    chooseFollowSpeed(e);
    TravelToPoint(playerPosition());
}

// ---- guarding ----

Sequence NpcBehaviour::StandWatch() {
    // Each pass perceives first, then fights or asks the registry for a target, and last gives a
    // movement order. Awaiting AttackTarget suspends the guarding until that fight returns.
    for (;;) {
        if (huntPlayer) {
            // SpawnNPC stops the sequences and sets up the hunt in their place, so this one must
            // leave right after the call.
            SpawnNPC();
            co_return;
        }
        updateRangeOfInterest();
        setUpCollisions();
        CanSeeTarget();
        if (perceivesTarget()) {
            if (attacksWhatItSees())
                co_await AttackTarget();
            else
                onSightWithoutAttack();
        } else {
            askRegistryForTarget();
        }

        if (now() > attackTime) {
            // An ordered move outranks following. CommandNPC clears orderedMove, so the next
            // accepted use press ends the order.
            const bool following = followPlayer && !orderedMove;
            const Vec3 goal = following ? playerPosition() : startPosition;
            const float distance = math::distance(transform().position(), goal);
            if (distance > pickNextDestDist) {
                if (following)
                    chooseFollowSpeed(distance);
                else
                    speedAmt = orderedMove ? runSpeed : walkSpeed;
                InitializeAnim();
                TravelToPoint(goal);
            } else {
                stop();
            }
        }
        co_await wakeUpWait();
    }
}

// ---- patrolling ----

Sequence NpcBehaviour::Patrol() {
    for (;;) {
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        const std::optional<int> index = waypointGroup && curWayPoint
                                             ? waypointGroup->indexOf(curWayPoint.gameObject())
                                             : std::nullopt;
        // Without a group, a current waypoint or a place for it in the group there is no route to
        // continue, so guarding takes over.
        if (!index) {
            startSequence("Behaviour", StandWatch());
            co_return;
        }
        const Vec3 p = curWayPoint->position();
        const float d = math::distance(transform().position(), p);
        const bool lastOfOnce = patrolOnce && *index == waypointGroup->count() - 1;
        // A one-time patrol ends at its last waypoint, for example index 3 of 4. A group of one
        // ends here too, which keeps PickNextWaypoint from being asked for a neighbour that does
        // not exist.
        if ((lastOfOnce || waypointGroup->count() == 1) && d < pickNextDestDist) {
            speedAmt = 0.0f;
            startPosition = p;
            startSequence("Behaviour", StandWatch());
            co_return;
        }
        if (!lastOfOnce && d < pickNextDestDist) {
            // p still holds the waypoint just reached, so travel to the new one begins on the next
            // pass.
            curWayPoint = PickNextWaypoint(curWayPoint, *index);
            if (spawned) walkOnPatrol = true;
        }

        updateRangeOfInterest();
        setUpCollisions();
        CanSeeTarget();
        if (perceivesTarget()) {
            if (attacksWhatItSees()) co_await AttackTarget();
        } else {
            askRegistryForTarget();
            if (now() > attackTime) {
                // Following and an ordered move each win over the route only when the other is
                // off. With both or neither set, the NPC goes on to its waypoint.
                if (followPlayer && !orderedMove) {
                    followThePlayer();
                } else if (orderedMove && !followPlayer) {
                    if (math::distance(transform().position(), startPosition) > pickNextDestDist) {
                        speedAmt = runSpeed;
                        TravelToPoint(startPosition);
                    } else {
                        stop();
                        startSequence("Behaviour", StandWatch());
                        co_return;
                    }
                } else {
                    speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                    TravelToPoint(p);
                }
            }
        }
        co_await wait(PerceptionStep);
    }
}

// Walks the route back and forth, with countBackwards remembering the direction between calls.
// Three waypoints give 0, 1, 2, 1, 0, 1. The turn at either end takes the neighbour directly, so
// the group needs at least two waypoints.
TransformRef NpcBehaviour::PickNextWaypoint(const TransformRef&, int index) {
    if (!waypointGroup) return nullptr;
    if (countBackwards) {
        if (index == 0) {
            countBackwards = false;
            return waypointGroup->waypoint(1);
        }
        return waypointGroup->waypoint(index - 1);
    }
    if (index == waypointGroup->count() - 1) {
        countBackwards = true;
        return waypointGroup->waypoint(index - 1);
    }
    return waypointGroup->waypoint(index + 1);
}

// ---- attacking ----

bool NpcBehaviour::attackShouldEnd() const {
    if (!target) return true;
    // A hunter carries on even if the NPC component it holds has been switched off.
    return TargetAIComponent && !TargetAIComponent->isActiveAndEnabled() && !huntPlayer;
}

void NpcBehaviour::endAttack() {
    damaged = false;
    // Left set, the heard flags would make perceivesTarget true and send the guard or patrol loop
    // straight back into AttackTarget.
    heardPlayer = false;
    heardTarget = false;
    timeout = 0.0f;
    TargetAIComponent.reset();
}

void NpcBehaviour::tauntOrAlert() {
    // While alert sounds exist and none has played in this alert, taunts are held back. The alert
    // below also sets lastTauntTime, so the first taunt comes more than tauntDelay after it.
    if (now() - lastTauntTime > tauntDelay && Random::value() < tauntChance &&
        (alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
        playVoice(pickAtRandom(tauntSnds), tauntVol);
        lastTauntTime = now();
    }
    if (!alertTaunt && !alertSnds.empty()) {
        playVoice(pickAtRandom(alertSnds), alertVol);
        lastTauntTime = now();
        alertTaunt = true;
    }
}

float NpcBehaviour::aimAngle() const {
    Vec3 toAim = lastVisibleTargetPosition - eyePoint();
    // Height is dropped, so a target standing higher or lower can still count as being in front.
    toAim.y = 0.0f;
    return math::angle(transform().forward(), toAim);
}

void NpcBehaviour::faceTarget() {
    // A running turn is left alone: it reads a live target's position anew each frame, so
    // restarting it on every pass would gain nothing.
    if (!turning)
        startSequence("RotateTowards", RotateTowards(lastVisibleTargetPosition, AttackTurnSpeed,
                                                     AttackTurnSeconds, true));
    speedAmt = 0.0f;
    SetSpeed(0.0f);
    if (agent && agent->isActiveAndEnabled()) agent->setSpeed(0.0f);
}

// Awaited by the guard and patrol loops, or run on its own for a hunter. Each pass confirms the
// target, moves in or turns, and shoots when range and angle fit. It returns when the target is
// gone, out of range or unseen for too long, and an awaiting loop then resumes.
Sequence NpcBehaviour::AttackTarget() {
    if (world().clock.timeSinceSceneLoad() < 1.0f) co_await wait(1.0f);
    for (;;) {
        if (attackShouldEnd()) {
            endAttack();
            co_return;
        }
        if (!GlobalConstant::isGameOver) tauntOrAlert();
        // target is known to be set here because attackShouldEnd returned false. The distance is
        // measured once and serves all range decisions of this pass.
        const float d = math::distance(transform().position(), target->position());

        if (huntPlayer) {
            InitializeAnim();
            target = playerTransform;
            speedAmt = runSpeed;
            TravelToPoint(playerPosition());
        } else {
            if (heardPlayer && (targetIsPlayer() || targetIsLeanPoint())) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget();
            }
            // SearchTarget does nothing while a shot is unfinished, so hearing something cannot
            // pull the NPC out of its firing stance.
            if (heardTarget) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget();
            }
            // This test sits in the branch for non-hunters, so distance alone does not end a hunt.
            if (d > attackRangeAmt) {
                target = nullptr;
                speedAmt = walkSpeed;
                co_return;
            }
        }
        if (!target) co_return;

        // Has to come before CanSeeTarget, which may drop the target and leave nothing to read a
        // position from.
        lastVisibleTargetPosition = pursueTarget && leanPoint
                                        ? leanPoint->position()
                                        : target->position() + target->up() * targetEyeHeight;
        CanSeeTarget();

        if (targetVisible) {
            // Each clear view renews the alert window. Seen last at second 10, the target is
            // chased out of sight until second 16, when the branch below gives up.
            timeout = now() + AlertSeconds;
            if (d <= shootRange)
                faceTarget();
            else if (!huntPlayer)
                SearchTarget();
            InitializeAnim();
            speedAmt = runSpeed;
            if (d < shootRange && aimAngle() < shootAngle) {
                if (attackFinished) {
                    co_await Shoot();
                } else {
                    speedAmt = 0.0f;
                    SetSpeed(0.0f);
                    if (agent && agent->isActiveAndEnabled()) agent->setStopped(true);
                }
            }
        } else if (!huntPlayer && attackFinished) {
            if (now() >= timeout) {
                Log::debug("last else");
                // With the heard flags cleared and the target dropped, the calling loop has
                // nothing left to perceive and goes back to its duty. Resetting alertTaunt lets
                // the next fight open with an alert sound again.
                heardPlayer = false;
                heardTarget = false;
                alertTaunt = false;
                speedAmt = 0.0f;
                SetSpeed(0.0f);
                if (agent && agent->isActiveAndEnabled()) agent->setStopped(true);
                target = nullptr;
                co_return;
            }
            InitializeAnim();
            speedAmt = runSpeed;
            SetSpeed(runSpeed);
            SearchTarget();
        }
        co_await wakeUpWait();
    }
}

// attackFinished stays false from the wind-up to the end of the pause, which holds off
// SearchTarget, the turn in CommandNPC and a second shot. Whatever stops this sequence midway must
// set it back to true, or the NPC would not fire again.
Sequence NpcBehaviour::Shoot() {
    attackFinished = false;
    speedAmt = 0.0f;
    SetSpeed(0.0f);
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->setStopped(true);
    playShootAnimation();
    co_await wait(delayShootTime);
    // Tested after the wind-up, so a shot begun just before the game ended is not fired.
    if (!GlobalConstant::isGameOver) {
        if (NPCAttackComponent) NPCAttackComponent->Fire();
        if (cancelAttackTaunt && vocalFx) vocalFx->stop();
    }
    attackTime = now() + AttackFiringSeconds;
    // With delayShootTime at 0.35 and shotDuration at 0, the pause lasts between 0.35 and 1.1
    // seconds, which keeps the fire irregular.
    co_await wait(delayShootTime + Random::range(shotDuration, shotDuration + ShotPauseSpread));
    attackFinished = true;
}

// ---- turning ----

Sequence NpcBehaviour::RotateTowards(Vec3 position, float rotationSpeed, float turnTimer,
                                     bool attacking) {
    const float startTime = now();
    SetSpeed(0.0f);
    if (agent && agent->isActiveAndEnabled()) agent->setStopped(true);
    Vec3 remembered = position;
    while (now() - startTime < turnTimer && !cancelRotate) {
        turning = true;
        Vec3 aim;
        const bool onLiveTarget =
            target && attacking &&
            (targetIsPlayer() || (TargetAIComponent && TargetAIComponent->isActiveAndEnabled()));
        // The lean point comes first, then a live target, whose position is read each frame so
        // that the turn tracks it. Otherwise the turn aims at the remembered point: the position
        // passed in, or the lean point if one was pursued meanwhile.
        if (pursueTarget && leanPoint) {
            remembered = leanPoint->position();
            aim = lastVisibleTargetPosition;
        } else if (onLiveTarget) {
            aim = target->position() + target->up() * targetEyeHeight;
            lastVisibleTargetPosition = aim;
        } else {
            aim = remembered;
            lastVisibleTargetPosition = aim;
        }
        const Vec3 v = aim - transform().position();
        if (v.x == 0.0f || v.z == 0.0f) break;
        // The factor is a share of the remaining angle: speed 20 at a frame time of 0.02 covers
        // 0.4 of it. The turn therefore slows as it closes in, and turnTimer bounds its length.
        const Quat turned =
            math::slerp(transform().rotation(), math::lookRotation({v.x, 0.0f, v.z}),
                        rotationSpeed * world().clock.deltaTime);
        // Keeping just the yaw holds the body upright.
        transform().setRotation(math::euler(0.0f, math::eulerAngles(turned).y, 0.0f));
        co_await nextFrame();
    }
    // Cleared at the end so that a cancel does not carry over into the next turn.
    cancelRotate = false;
    turning = false;
}

// ---- background ----

Sequence NpcBehaviour::UpdateModelYaw() {
    for (;;) {
        // A positive stepInterval serves as the sign of walking or running. The model swings to
        // the matching yaw at 180 degrees per second, so a change of 90 takes half a second.
        const float goal = stepInterval > 0.0f ? movingYaw : idleYaw;
        yawAmt =
            math::moveTowards(yawAmt, goal, ModelYawDegreesPerSecond * world().clock.deltaTime);
        if (objectWithAnims) objectWithAnims->setLocalRotation(math::euler(0.0f, yawAmt, 0.0f));
        co_await nextFrame();
    }
}

Sequence NpcBehaviour::PlayFootSteps() {
    for (;;) {
        // stepInterval is read again after each wait, so a change of gait sets the new rhythm from
        // the next step on. Without clips or a source the loop stays silent but keeps its timing.
        if (!footSteps.empty() && stepInterval > 0.0f && footstepsFx) {
            footstepsFx->pitch = 1.0f;
            footstepsFx->volume = footStepVol;
            footstepsFx->playOneShot(pickAtRandom(footSteps));
        }
        // Standing, it waits for the walk without being resumed every frame.
        if (stepInterval > 0.0f)
            co_await wait(stepInterval);
        else
            co_await waitUntil([this] { return stepInterval > 0.0f; });
    }
}

} // namespace rl
