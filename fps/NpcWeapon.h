#pragma once
// A soldier's gun or an animal's bite. Fire() starts a burst when the weapon is ready; the
// burst goes on by itself, one shot per fireRate, while the owner's target holds (the player,
// the lean point or an NPC whose behaviour is on). A gun aims from the owner's eye at its
// lastVisibleTargetPosition with some spread and tests its ray against the owner's
// searchMask; a bite (biteRange > 0) hurts what it aims at when that is close enough.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace rl {

struct AudioClip;
class AudioSource;
class NpcBrain;
class ParticleSystem;

class NpcWeapon : public Component {
public:
    float damage = 8.0f;
    float fireRate = 0.15f; // seconds between the shots of a burst
    int burstShots = 3;
    float range = 150.0f;
    float spread = 0.03f;   // sideways deviation per metre of aim
    float biteRange = 0.0f; // above 0: a bite that reaches this far from the eye
    std::shared_ptr<AudioClip> fireSnd;
    float fireVol = 0.9f;
    Ref<ParticleSystem> muzzleFlash;

    Ref<NpcBrain> owner; // the brain on this object by default
    Ref<AudioSource> firefx;
    int shotsFired = 0;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // One request to fire; ignored while a burst runs or the weapon recovers.
    void Fire();
    bool isFiring() const { return isSequenceRunning("Burst"); }
    // Ends a running burst (its soldier gave up the fight).
    void ceaseFire() { stopSequence("Burst"); }

private:
    Sequence burst();
    void fireOneShot();
    void shootRay(NpcBrain& brain);
    void bite(NpcBrain& brain);
    void hurtPlayer(NpcBrain& brain);
    void playShotEffects();
    float readyTime_ = 0.0f;
};

} // namespace rl
