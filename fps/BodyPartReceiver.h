#pragma once
// Hit zones: the body-part colliders of a character. Each hands its hits to the character's
// damage receiver; a soldier's body part (BodyPartReceiver) also says which part was hit, so a
// kill can count as a head or heart shot. The game's animal zone derives from DamageZone too.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "fps/BodyPart.h"

namespace rl {

struct AudioClip;
class DamageReceiver;
class NpcBrain;
class Rigidbody;
class Transform;

class DamageZone : public Component {
public:
    float damageMultiplier = 1.0f;
    float damageForce = 2.75f;
    std::shared_ptr<AudioClip> headShot;
    bool headShotState = false;
    float sloMoKillChance = 0.0f;
    float sloMoTime = 0.9f;
    Ref<GameObject> myTransform;
    Ref<Rigidbody> thisRigidBody;

    void onEnable() override;

    void ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos,
                     Transform* attacker, bool isPlayer, bool isExplosion);

    // The character this zone belongs to; null when unset.
    virtual NpcBrain* character() const = 0;
    bool characterIsActive() const;

    // Distance under which a fatal hit plays the close-kill effect.
    static constexpr float CloseKillDistance = 15.0f;

protected:
    // The part recorded for a player's hit; empty for zones that do not locate hits.
    virtual std::optional<BodyPart> locatedPart() const = 0;

private:
    DamageReceiver* receiver() const;
    void playHeadShot() const;
    void closeKillEffect(const DamageReceiver& receiver, const Vec3& attackerPos, bool isExplosion);
};

class BodyPartReceiver : public DamageZone {
public:
    Ref<NpcBrain> AIComponent;
    BodyPart bodyPart = BodyPart::BodyShoot;

    NpcBrain* character() const override { return AIComponent.get(); }

protected:
    std::optional<BodyPart> locatedPart() const override { return bodyPart; }
};

} // namespace rl
