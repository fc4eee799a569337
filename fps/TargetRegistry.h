#pragma once
// The NPC registry on the scene object "NPC Manager" with its closest-target search, and
// NpcBrain: the part of a soldier's or animal's behaviour component that the kit's registry,
// NPC weapon, damage receivers and spawner read and write. The game's behaviour classes derive
// from NpcBrain, so the kit reaches soldiers and animals the same way.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "fps/BodyPart.h"
#include "fps/TransformRef.h"

namespace rl {

class AudioSource;
class Collider;
class DamageReceiver;
class PlayerWalker;
class TargetRegistry;
class WaveSpawner;
class WaypointSet;

class NpcBrain : public Component {
public:
    bool spawned = false;
    Ref<GameObject> playerObj;
    TransformRef playerTransform;
    Ref<PlayerWalker> FPSWalker;
    // The point the player leans out with, and its collider (the eye camera by default).
    TransformRef leanPoint;
    Ref<Collider> leanCollider;
    Ref<WaveSpawner> NPCSpawnerComponent;
    Ref<TargetRegistry> NPCRegistryComponent;
    Ref<NpcBrain> TargetAIComponent;
    Ref<WaypointSet> waypointGroup;
    int factionNum = 1;
    bool ignoreFriendlyFire = false;
    bool playerAttacked = false;
    float attackedTime = 0.0f;
    bool huntPlayer = false;
    float sneakRangeMod = 0.4f;
    float eyeHeight = 0.4f;
    float attackTime = -16.0f;
    TransformRef target;
    float targetEyeHeight = 0.0f;
    bool playerIsBehind = false;
    Vec3 lastVisibleTargetPosition{0.0f};
    bool heardPlayer = false;
    bool damaged = false;
    std::uint32_t searchMask = 0;
    Ref<AudioSource> vocalFx;

    // Own position + world up x eyeHeight.
    Vec3 eyePoint() const;
    // target = the player, aimed at a quarter of the capsule's height.
    void aimAtPlayer();
    bool targetIsPlayer() const;
    bool targetIsLeanPoint() const;
    // The target is the player, the lean point, or an NPC whose behaviour is switched on.
    bool targetHolds() const;

    // Takes the player, its walker and its lean point from the main camera's rig.
    void findPlayer();
    // What the kit reads of the player through the player's walker.
    Collider* playerCapsule() const;
    float playerCapsuleHeight() const;
    float playerLeanAmount() const;
    bool playerCrouched() const;
    bool playerProne() const;
    bool playerSprinting() const;
    float playerPutDownTime() const;
    // Slow motion for the player ("bullet time") for a number of seconds.
    void startPlayerBulletTime(float seconds) const;
    // The player's current weapon is a melee weapon or a quick melee is on (back-stabs).
    virtual bool playerWeaponIsMelee() const = 0;

    // (Re)starts the behaviour; a spawner calls it after handing over route and mode.
    virtual void SpawnNPC() = 0;
    // The game's accounting of this character's death, called by its damage receiver once,
    // at the fatal hit, before the death presentation. `part` is set for a located hit.
    virtual void countDeath(DamageReceiver& receiver, std::optional<BodyPart> part) = 0;
};

class TargetRegistry : public Component {
public:
    // Every registered soldier, in registration order.
    std::vector<Ref<NpcBrain>> Npcs;

    // The registry on the scene object named "NPC Manager"; null without one.
    static TargetRegistry* find(const World& world);

    void registerNpc(NpcBrain& npc);
    void unregisterNpc(const NpcBrain& npc);
    bool isRegistered(const NpcBrain& npc) const;

    // Faction 1 fights 2 and 3, 2 fights 1 and 3, 3 fights 1 and 2; other numbers fight nobody.
    static bool areHostile(int faction, int otherFaction);

    // Gives `brain` the nearest hostile NPC closer than `range`, or the player when the player
    // is nearer than that NPC and than the player range (the range, shortened while the player
    // crouches or lies prone unless it was heard). Faction 1 never gets the player. Changes
    // nothing when nothing qualifies.
    void FindClosestTarget(const GameObject& searcher, NpcBrain& brain, const Vec3& position,
                           float range, int faction);
};

} // namespace rl
