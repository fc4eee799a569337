/*
 * Adds a soldier's own decisions to the shared behaviour. A shot sends each enabled soldier into
 * the hunt or into flight by its aiType, and the same type decides whether animations are driven
 * by triggers or by AnimState numbers. Flight runs from RunAwayFromPlayer through RunNPC and
 * CallForAnotherPoint to RunToThePoint, which sets the agent moving.
 */
#include "npc/AI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "state/GlobalConstant.h"

namespace rl {

void AI::onCreate() {
    NpcBehaviour::onCreate();
    expose("HuntPlayer", [this] { HuntPlayer(); });
    expose("RunAwayFromPlayer", [this] { RunAwayFromPlayer(); });
    expose("SetDestinationToTargetPointAwayFromPlayer",
           [this] { SetDestinationToTargetPointAwayFromPlayer(); });
}

void AI::update() {
    // The freeze happens once per soldier: FinalShotFall switches its target's animator on again,
    // and freezing every frame would halt that fall.
    if (!GlobalConstant::isLastBullet || animatorFalseFlag) return;
    animatorFalseFlag = true;
    freezeAnimatorAndAgent();
}

void AI::alertToPlayerShot(World& world) {
    for (AI* soldier : world.findObjectsOfType<AI>()) {
        if (!soldier->isActiveAndEnabled()) continue;
        if (soldier->aiType == AIType::SeeAndAttack)
            soldier->HuntPlayer();
        else
            soldier->RunAwayFromPlayer();
    }
}

// ---- the answers to the player's gunfire ----

void AI::HuntPlayer() {
    huntPlayer = true;
    setUpReferences(true);
    // A soldier that has already spawned only gets its flag and references renewed.
    if (!spawned) SpawnNPC();
}

void AI::RunAwayFromPlayer() {
    // One flight timer is enough: every repeat aims at the same point.
    if (aiType == AIType::SeeAndRun && !isInvoking("SetDestinationToTargetPointAwayFromPlayer"))
        invokeRepeating("SetDestinationToTargetPointAwayFromPlayer", 0.1f, FlightRepathSeconds);
    if (AnimatorComponent) AnimatorComponent->resetTrigger("Walk");
    runAwayFromPlayerFlag = true;
    standWatch = false;
    // No idle animation here, since the switch below picks the one for the flight.
    setUpReferences(false);
    // Must follow setUpReferences, which sets startPosition to where the soldier stands now.
    startPosition = flightPoint();
    switch (aiType) {
    case AIType::SeeAndRun:
        setAnimTrigger("Run");
        break;
    case AIType::SeeAndAttack:
        setAnimTrigger("Idle");
        break;
    case AIType::Zombie:
    case AIType::ShooterAi:
        setAnimState(0);
        break;
    }
    RunNPC();
}

void AI::RunNPC() {
    huntPlayer = false;
    // Ends the running sequences and clears their attack state before the background ones start
    // afresh below.
    stopEverySequence();
    if (!agentUsable()) {
        stopEverySequence();
        reportMissingNavMesh();
        return;
    }
    spawnTime = now();
    startBackgroundSequences();
    standWatch = false;
    CallForAnotherPoint();
}

void AI::CallForAnotherPoint() {
    speedAmt = runSpeed;
    startPosition = flightPoint();
    targetPos = startPosition;
    RunToThePoint(startPosition);
}

void AI::RunToThePoint(const Vec3& position) {
    if (!agent || !agent->isActiveAndEnabled()) return;
    agent->setDestination(position);
    agent->setStopped(false);
    agent->setSpeed(runSpeed);
    // Comes after setDestination because SetSpeed picks a moving gait only if the agent has a
    // path.
    SetSpeed(runSpeed);
}

void AI::SetDestinationToTargetPointAwayFromPlayer() {
    if (agent && agent->isOnNavMesh()) agent->setDestination(flightPoint());
}

Vec3 AI::flightPoint() const {
    if (targetPositionWhereToRun) return targetPositionWhereToRun->position();
    Log::warning(gameObject().path() + " has no flight point; it stays where it is");
    return transform().position();
}

// ---- what only soldiers do ----

void AI::registerWith(TargetRegistry& registry) {
    registry.registerNpc(*this);
}

// The two kinds named here are animated by triggers; Zombie and ShooterAi use AnimState, with 0
// for idle, 1 for walk, 2 for run and 3 for shooting.
bool AI::usesTriggers() const {
    return aiType == AIType::SeeAndRun || aiType == AIType::SeeAndAttack;
}

void AI::playIdleAnimation() {
    if (usesTriggers())
        setAnimTrigger("Idle");
    else
        setAnimState(0);
}

void AI::playGaitAnimation(Gait gait) {
    if (gait == Gait::Idle) return playIdleAnimation();
    if (usesTriggers())
        setAnimTrigger(gait == Gait::Run ? "Run" : "Walk");
    else
        setAnimState(gait == Gait::Run ? 2 : 1);
}

void AI::playShootAnimation() {
    // SeeAndRun matches neither branch, so it plays no shooting animation.
    if (aiType == AIType::SeeAndAttack) {
        setAnimTrigger("Attack1");
    } else if (!usesTriggers()) {
        setAnimState(3);
        setAnimTrigger("Attack");
    }
}

void AI::onClearView() {
    Log::debug("Fire"); // every shot of every soldier: too many lines for the info level
}

void AI::onSightWithoutAttack() {
    Log::debug("1");
    setAnimTrigger("Run");
    setAnimState(0);
}

} // namespace rl
