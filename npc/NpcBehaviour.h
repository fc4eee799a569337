#pragma once
// What soldiers (AI) and animals (AIAnimal) share: perception, the guard, patrol and attack
// sequences, the shot and the turn, following the player, the use command and the death
// accounting. The two differ only in the hooks at the bottom.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "fps/GameLayers.h"
#include "fps/TargetRegistry.h"
#include "fps/TransformRef.h"

namespace rl {

struct AudioClip;
class Animator;
class AudioSource;
class Collider;
class DamageReceiver;
class NavAgent;
class NpcWeapon;
class PlayerWeapons;
class WeaponBehavior;

// How a behaviour moves, for the animation and the footsteps.
enum class Gait { Idle, Walk, Run };

class NpcBehaviour : public NpcBrain {
public:
    Ref<GameObject> NPCMgrObj;
    Ref<GameObject> weaponObj;
    Ref<NpcWeapon> NPCAttackComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;
    Ref<DamageReceiver> TargetCharacterDamageComponent;
    Ref<DamageReceiver> CharacterDamageComponent;
    Ref<NavAgent> agent;
    std::vector<Ref<Collider>> colliders;
    bool collisionState = false;
    Ref<Component> AnimationComponent;
    Ref<Animator> AnimatorComponent;
    float animSpeed = 0.0f;
    bool recycleNpcObjOnDeath = false;
    TransformRef objectWithAnims;
    float randomSpawnChance = 1.0f;
    float runSpeed = 6.0f;
    float walkSpeed = 1.0f;
    float walkAnimSpeed = 1.0f;
    float runAnimSpeed = 1.0f;
    float speedAmt = 1.0f;
    float lastRunTime = 0.0f;
    float idleYaw = 0.0f;
    float movingYaw = 0.0f;
    float yawAmt = 0.0f;
    TransformRef myTransform;
    Vec3 upVec{0.0f, 1.0f, 0.0f};
    bool patrolOnce = false;
    bool walkOnPatrol = true;
    TransformRef curWayPoint;
    int firstWaypoint = 1;
    bool standWatch = false;
    bool followPlayer = false;
    bool followOnUse = false;
    bool leadPlayer = false;
    bool orderedMove = false;
    bool playerFollow = false;
    bool animInit = false;
    bool animInitialized = false;
    float commandedTime = 0.0f;
    float talkedTime = 0.0f;
    bool countBackwards = false;
    float pickNextDestDist = 2.5f;
    Vec3 startPosition{0.0f};
    float spawnTime = 0.0f;
    float vocalVol = 0.7f;
    std::shared_ptr<AudioClip> stayFx1, stayFx2;
    std::shared_ptr<AudioClip> followFx1, followFx2;
    std::shared_ptr<AudioClip> moveToFx1, moveToFx2;
    std::shared_ptr<AudioClip> jokeFx, jokeFx2;
    int jokeActivate = 33;
    float jokePlaying = 0.0f;
    int jokeCount = 0;
    std::vector<std::shared_ptr<AudioClip>> tauntSnds;
    bool cancelAttackTaunt = false;
    float lastTauntTime = 0.0f;
    float tauntDelay = 2.0f;
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    std::vector<std::shared_ptr<AudioClip>> alertSnds;
    float alertVol = 0.7f;
    bool alertTaunt = false;
    Ref<AudioSource> footstepsFx;
    std::vector<std::shared_ptr<AudioClip>> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1.0f;
    float runStepTime = 1.0f;
    float stepInterval = 0.0f;
    float stepTime = 0.0f;
    float shootRange = 15.0f;
    float attackRange = 30.0f;
    float listenRange = 30.0f;
    float shotDuration = 0.0f;
    float shootAnimSpeed = 1.0f;
    float attackRangeAmt = 30.0f;
    float shootAngle = 3.0f;
    float delayShootTime = 0.35f;
    float randShotDelay = 0.75f;
    bool drawDebugGizmos = false;
    bool targetVisible = false;
    float lastVisibleTime = 0.0f;
    Vec3 targetPos{0.0f};
    float targetRadius = 0.0f;
    bool attackFinished = true;
    bool turning = false;
    bool cancelRotate = false;
    bool followed = false;
    float targetDistance = 0.0f;
    Vec3 targetDirection{0.0f};
    // The last sight ray's hits; their pointers are only good in the frame of the test.
    std::vector<RaycastHit> hits;
    bool sightBlocked = false;
    bool pursueTarget = false;
    float timeout = 0.0f;
    bool heardTarget = false;
    bool damagedState = false;
    float lastDamageTime = 0.0f;
    RaycastHit attackHit;

    // The layers of the sight and weapon rays.
    static constexpr std::uint32_t SightMask = GameMask::SoldierSight;
    // Alert windows after hearing fire and after a damaging hit.
    static constexpr float AlertSeconds = 6.0f;
    static constexpr float PerceptionStep = 0.3f;

    void onCreate() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    // ---- perception and movement ----
    void CanSeeTarget();
    void SearchTarget(const Vec3& position = {});
    void TravelToPoint(const Vec3& position);
    // How close a character walks up to the player.
    static constexpr float PlayerKeepAway = 1.6f; // inside a bite, outside the body
    Vec3 shortOfPlayer(const Vec3& position) const;
    void SetSpeed(float speed);
    void InitializeAnim();
    void ChangeFaction(int faction);

    // ---- behaviours ----
    void SpawnNPC() override;
    Sequence StandWatch();
    Sequence Patrol();
    Sequence AttackTarget();
    Sequence Shoot();
    Sequence RotateTowards(Vec3 position, float rotationSpeed, float turnTimer, bool attacking);
    Sequence UpdateModelYaw();
    Sequence PlayFootSteps();
    TransformRef PickNextWaypoint(const TransformRef& current, int index);
    void GoToPosition(const Vec3& position, bool run);
    void CommandNPC();

    // Stops every sequence; an interrupted shot or turn ends cleanly.
    void stopEverySequence();
    float now() const;

    void countDeath(DamageReceiver& receiver, std::optional<BodyPart> part) override;
    bool playerWeaponIsMelee() const override;

protected:
    // ---- where soldiers and animals differ ----
    virtual void registerWith(TargetRegistry& registry) = 0;
    virtual void playIdleAnimation() = 0;
    virtual void playGaitAnimation(Gait gait) = 0;
    virtual void playShootAnimation() = 0;
    // False for a soldier that never fights (SeeAndRun): it only runs from what it sees.
    virtual bool attacksWhatItSees() const = 0;
    // A located kill only counts for a counted target.
    virtual bool countsLocatedKills() const = 0;
    virtual void onClearView() {}
    // Guarding, a target seen by one that does not attack.
    virtual void onSightWithoutAttack() {}

    // The set-up made when enabled, repeated by the soldier's gunfire reactions.
    void setUpReferences(bool playIdle);
    void startBackgroundSequences();
    bool agentUsable() const;
    void reportMissingNavMesh();
    void stop();
    void idleAnimationIfFree();
    void playVoice(const std::shared_ptr<AudioClip>& clip, float volume);
    // A wait of one frame right after the first move starts, else of a perception step.
    WaitAwaiter wakeUpWait() const;
    void setAnimTrigger(std::string_view trigger);
    void setAnimState(int state);
    // The last-bullet freeze: the animation controller and the agent off.
    void freezeAnimatorAndAgent();

private:
    // Perception steps shared by the guard and patrol sequences.
    void updateRangeOfInterest();
    void setUpCollisions();
    bool perceivesTarget() const;
    void askRegistryForTarget();
    void followThePlayer();
    void chooseFollowSpeed(float distanceToPlayer);

    // CanSeeTarget, step by step.
    bool dropLostTarget();
    bool listenAndTrackLean();
    void trackLean(float distanceToPlayer);
    bool playerIsHeard(float distanceToPlayer) const;
    bool sightTestApplies() const;
    bool playerSeenFromBehind() const;
    enum class View { Clear, Blocked };
    View walkHits();
    void seeClearly();
    void seeBlocked();

    // AttackTarget helpers.
    bool attackShouldEnd() const;
    void endAttack();
    void tauntOrAlert();
    float aimAngle() const;
    void faceTarget();

    // CommandNPC helpers.
    bool jokePlays() const;
    void toggleFollowing();
    void countJokePress();

    Vec3 playerPosition() const;
};

} // namespace rl
