// NpcBehaviour: creation, enabling, the shared set-up and the small movement operations.
#include "npc/NpcBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "fps/CameraRig.h"
#include "fps/DamageReceiver.h"
#include "fps/NpcWeapon.h"
#include "npc/DeathBookkeeping.h"
#include "npc/PlayerWeaponSense.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {

constexpr float AgentAcceleration = 60.0f;

// Builds a positional source without Doppler shift, so footsteps and voice keep their pitch while
// the character moves.
AudioSource* addCharacterSource(GameObject& object, float volume) {
    auto* source = object.addComponent<AudioSource>();
    source->volume = volume;
    source->spatialBlend = 1.0f;
    source->pitch = 1.0f;
    source->dopplerLevel = 0.0f;
    source->bypassEffects = true;
    source->maxDistance = 10.0f;
    source->playOnAwake = false;
    return source;
}

} // namespace

float NpcBehaviour::now() const {
    return static_cast<float>(world().clock.time);
}

// AI::onCreate calls this before adding its own operations; an override that left the call out
// would lose these two names.
void NpcBehaviour::onCreate() {
    expose("SpawnNPC", [this] { SpawnNPC(); });
    expose("CommandNPC", [this] { CommandNPC(); });
}

// At creation, after the first enabling.
void NpcBehaviour::start() {
    GlobalConstant::isFirstShootFire = false;
    NPCMgrObj = world().find("NPC Manager");
    NPCRegistryComponent = NPCMgrObj ? NPCMgrObj->getComponent<TargetRegistry>() : nullptr;
    if (NPCRegistryComponent)
        registerWith(*NPCRegistryComponent);
    else
        Log::error(gameObject().path() +
                   ": the scene has no \"NPC Manager\" with a TargetRegistry");
    findPlayer();
    // Keeps the character with a chance of randomSpawnChance: at 0.3, a draw of 0.5 destroys it
    // and one of 0.2 keeps it. By now it has been enabled and, where a registry exists, has gone
    // through registerWith.
    if (Random::value() > randomSpawnChance) world().destroy(&gameObject());
}

// At creation this runs before start(), so SpawnNPC can't count on NPCRegistryComponent being
// filled here.
void NpcBehaviour::onEnable() {
    setUpReferences(true);
    if (!spawned) SpawnNPC();
}

void NpcBehaviour::onDisable() {
    stopEverySequence();
    if (agent && agent->isActiveAndEnabled()) agent->setStopped(true);
}

// Runs at each enabling and again when a soldier hunts or flees, so it has to bear repeats: the
// audio sources are kept, the collider list is rebuilt, and startPosition and the attack range are
// reset. A caller that wants another startPosition must write it afterwards.
void NpcBehaviour::setUpReferences(bool playIdle) {
    myTransform = &transform();
    upVec = math::Up;
    startPosition = transform().position();
    timeout = 0.0f;
    attackedTime = -16.0f;
    if (jokeFx) jokePlaying = -2.0f * jokeFx->length();
    collisionState = false;
    // The same two sources serve every repeat of the set-up.
    if (!footstepsFx) footstepsFx = addCharacterSource(gameObject(), footStepVol);
    if (!vocalFx) vocalFx = addCharacterSource(gameObject(), vocalVol);
    searchMask = SightMask;
    // Without a separate model the character's own transform stands in, which
    // startBackgroundSequences recognises.
    if (!objectWithAnims) objectWithAnims = &transform();
    AnimatorComponent = objectWithAnims->gameObject().getComponent<Animator>();
    findPlayer();
    PlayerWeaponsComponent = findPlayerWeapons(*this);
    NPCAttackComponent = gameObject().getComponent<NpcWeapon>();
    CharacterDamageComponent = gameObject().getComponent<DamageReceiver>();
    agent = gameObject().getComponent<NavAgent>();
    if (agent) {
        agent->setSpeed(runSpeed);
        agent->setAcceleration(AgentAcceleration);
    }
    // Cleared first, or each repeat would list the same colliders again.
    colliders.clear();
    for (Collider* c : gameObject().getComponentsInChildren<Collider>(true))
        colliders.emplace_back(c);
    attackRangeAmt = attackRange;
    if (playIdle) playIdleAnimation();
}

void NpcBehaviour::startBackgroundSequences() {
    startSequence("PlayFootSteps", PlayFootSteps());
    // A separate model gets its own yaw sequence; a character that is its own model needs none.
    if (objectWithAnims && objectWithAnims.get() != &transform())
        startSequence("UpdateModelYaw", UpdateModelYaw());
}

// A sequence cut off midway can't put its own flags back, so that happens here. If attackFinished
// stayed false, TravelToPoint would refuse to move the character and the idle animation would be
// held back.
void NpcBehaviour::stopEverySequence() {
    stopAllSequences();
    attackFinished = true;
    turning = false;
    if (NPCAttackComponent) NPCAttackComponent->ceaseFire();
}

bool NpcBehaviour::agentUsable() const {
    return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh();
}

void NpcBehaviour::reportMissingNavMesh() {
    Log::info("<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or "
              "reposition NPC closer to navmesh.");
}

// ---- movement ----

// A point by the player is taken as one this far short of it, on the side the character comes
// from: soldiers close in without walking into the player (and the player's camera into them).
Vec3 NpcBehaviour::shortOfPlayer(const Vec3& position) const {
    if (!playerTransform) return position;
    const Vec3 player = playerTransform->position();
    Vec3 away = transform().position() - player;
    away.y = 0.0f;
    const Vec3 offset = position - player;
    // Only the horizontal distance counts. If PlayerKeepAway were 2, with the player at the origin
    // and the character at (10, 0, 0), a request for (1, 0, 0) would become (2, 0, 0), while (3,
    // 0, 0) would pass unchanged.
    if (glm::length(Vec2(offset.x, offset.z)) >= PlayerKeepAway) return position;
    // Directly at the player's spot there is no direction to keep, so the point is put behind the
    // character's back.
    if (glm::length(away) < 1e-3f) away = -transform().forward();
    return player + math::normalizeSafe(away) * PlayerKeepAway;
}

void NpcBehaviour::TravelToPoint(const Vec3& requested) {
    // A character in the middle of an attack ignores the request and keeps its former destination.
    if (!attackFinished || !agent || !agent->isActiveAndEnabled()) return;
    const Vec3 position = shortOfPlayer(requested);
    agent->setDestination(position);
    agent->setStopped(false);
    agent->setSpeed(speedAmt);
    SetSpeed(speedAmt);
}

// The gait depends on both the speed and the path: above walkSpeed the character runs, from there
// down to just over 0 it walks, and without a path it idles at any speed. The destination
// therefore has to be set before this call.
void NpcBehaviour::SetSpeed(float speed) {
    const bool moving = agent && agent->hasPath();
    if (speed > walkSpeed && moving) {
        playGaitAnimation(Gait::Run);
        stepInterval = runStepTime;
    } else if (speed > 0.0f && moving) {
        playGaitAnimation(Gait::Walk);
        stepInterval = walkStepTime;
    } else {
        idleAnimationIfFree();
        stepInterval = -1.0f;
    }
}

void NpcBehaviour::idleAnimationIfFree() {
    // Waits for the attack to end and for attackTime to pass, so idle doesn't cut into an attack
    // animation.
    if (attackFinished && now() > attackTime) playIdleAnimation();
}

void NpcBehaviour::stop() {
    speedAmt = 0.0f;
    if (agent && agent->isActiveAndEnabled()) agent->setStopped(true);
    SetSpeed(0.0f);
    idleAnimationIfFree();
}

// The first call turns animInit on, the second turns it off, and later calls leave it off because
// animInitialized stays set.
void NpcBehaviour::InitializeAnim() {
    if (animInit || animInitialized) {
        animInit = false;
    } else {
        animInit = true;
        animInitialized = true;
    }
}

// While animInit is on, the wait is a single frame instead of a whole PerceptionStep.
WaitAwaiter NpcBehaviour::wakeUpWait() const {
    return animInit ? nextFrame() : wait(PerceptionStep);
}

void NpcBehaviour::ChangeFaction(int faction) {
    // The target was chosen under the old faction, so it is dropped with it.
    target = nullptr;
    factionNum = faction;
}

Vec3 NpcBehaviour::playerPosition() const {
    // Without a player the character's own position is returned, so a distance measured to it
    // comes out as 0.
    return playerTransform ? playerTransform->position() : transform().position();
}

void NpcBehaviour::playVoice(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip || !vocalFx) return;
    // A pitch drawn up to 6 percent low keeps repeated lines from sounding identical.
    vocalFx->pitch = Random::range(0.94f, 1.0f);
    vocalFx->spatialBlend = 1.0f;
    vocalFx->playOneShot(clip, volume);
}

void NpcBehaviour::setAnimTrigger(std::string_view trigger) {
    if (AnimatorComponent) AnimatorComponent->setTrigger(trigger);
}

void NpcBehaviour::setAnimState(int state) {
    if (AnimatorComponent) AnimatorComponent->setInteger("AnimState", state);
}

// Disables the two components but stops no sequence, so sequences already started go on running.
void NpcBehaviour::freezeAnimatorAndAgent() {
    if (objectWithAnims)
        if (auto* animator = objectWithAnims->gameObject().getComponent<Animator>())
            animator->setEnabled(false);
    if (agent) agent->setEnabled(false);
}

// ---- what the kit asks of the game ----

void NpcBehaviour::countDeath(DamageReceiver& receiver, std::optional<BodyPart> part) {
    // A kill through a body part counts only if the character allows it, which AI decides by
    // isThisAnimalToKill. A kill without a part is passed on whatever the character answers, and
    // that is how an animal's hit zones report theirs.
    if (part && !countsLocatedKills()) return;
    DeathBookkeeping::count(receiver, part);
}

bool NpcBehaviour::playerWeaponIsMelee() const {
    return currentWeaponIsMelee(*this);
}

} // namespace rl
