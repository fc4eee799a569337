#pragma once
// The damage receiver of a character (soldier or animal): hit points, the reaction against an
// attacker, the health bar, and the death presentation. Counting a death (kills, rewards,
// mission end) is the game's, through the character's NpcBrain.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "fps/BodyPart.h"

namespace rl {

struct AudioClip;
struct RaycastHit;
class HealthBarWidget;
class NpcBrain;
class Rigidbody;
class Transform;

enum class DieWith { EnableRagdoll = 0, Animation = 1, InstantiateRagdoll = 2 };

class DamageReceiver : public Component {
public:
    float hitPoints = 100.0f;
    float initialHitPoints = 100.0f; // remembered when enabled
    Ref<NpcBrain> AIComponent;       // the character served; the brain on this object by default
    Event<> onDie;
    DieWith dieWith = DieWith::Animation;
    bool ragdollActive = false;
    Prefab deadReplacement; // InstantiateRagdoll: the body left in the character's place
    std::shared_ptr<AudioClip> dieSound;
    float sloMoDeathChance = 0.0f;
    float sloMoDeathTime = 0.9f;
    bool sloMoBackstab = false;
    float sloMoBackstabTime = 0.9f;

    Ref<HealthBarWidget> eNPCHealthBar;
    bool RewardOnDeadFlag = false;
    int countPartnerDie = 0;
    bool isLevelWinCalled = false;

    // What the last hit left for the death presentation.
    Vec3 lastAttackDirection{0.0f};
    Vec3 lastAttackerPosition{0.0f};
    bool lastHitWasExplosion = false;

    void onEnable() override;

    // A hit without a body part: the character's own collider, explosions, NPC weapons.
    void ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                     Transform* attacker, bool isPlayer, bool isExplosion,
                     Rigidbody* hitBody = nullptr, float bodyForce = 0.0f);
    // A hit on a body part, which the death bookkeeping may count as a head or heart shot.
    void ApplyDamageWithBodyPart(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                                 BodyPart part, Transform* attacker, bool isPlayer,
                                 bool isExplosion, Rigidbody* hitBody = nullptr,
                                 float bodyForce = 0.0f);

    bool isDead() const { return hitPoints <= 0.0f; }

    // Hands a ray hit on a character to what takes it: its hit zone when the collider is one,
    // else the damage receiver above it, while the character's behaviour is switched on.
    // False when the hit object takes no damage.
    static bool applyToHit(const RaycastHit& hit, float damage, const Vec3& direction,
                           const Vec3& attackerPos, Transform* attacker, bool isPlayer);

private:
    struct Hit {
        float damage;
        Vec3 attackDir;
        Vec3 attackerPos;
        Transform* attacker;
        bool isPlayer;
        bool isExplosion;
        Rigidbody* hitBody;
        float bodyForce;
    };
    void receive(const Hit& hit, std::optional<BodyPart> part);
    void turnAgainstAttacker(const Hit& hit, float healthBefore);
    void takeHitPoints(const Hit& hit);
    void updateHealthBar(std::optional<BodyPart> part);
    void die(const Hit& hit);
    void presentDeath(const Hit& hit);
    void leaveRegistries();
};

} // namespace rl
