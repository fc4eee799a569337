#pragma once
// A projectile the player's weapon launches from the object pool, such as an arrow. It flies on
// its rigid body and looks ahead along its path every physics step, so even a fast one cannot
// slip through a thin body part, and the first thing in its way takes its damage the way a hit-scan
// shot's target does, with the same impact effects. It sticks where it struck for a while, or goes
// back to the pool at once.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "fps/TransformRef.h"

namespace rl {

class ImpactEffects;
class PlayerVitals;
class Rigidbody;
struct RaycastHit;

class LaunchedProjectile : public Component {
public:
    float speed = 0.0f;        // its own launch speed; 0 flies at the weapon's launch force
    float damageAdd = 20.0f;   // extra damage at full draw
    float stickSeconds = 6.0f; // how long it stays where it struck; 0: back to the pool at once
    float lifetime = 8.0f;     // back to the pool if it strikes nothing
    std::uint32_t hitMask = 0xFFFFFFFFu;

    // Written by the weapon at each launch.
    float damage = 0.0f;
    float damageAddAmt = 0.0f;
    float velFactor = 0.0f;    // how far the bow was drawn, 0..1
    float visibleDelay = 0.0f; // seconds after the launch before it shows
    int objectPoolIndex = 0;
    Vec3 attackerPosition{0.0f};
    TransformRef attacker;
    Ref<ImpactEffects> effects;
    Ref<PlayerVitals> vitals;

    bool struck() const { return struck_; }

    // Sends it along `direction` at its own speed, or at `weaponForce` without one.
    void Launch(const Vec3& direction, float weaponForce);

    void fixedUpdate() override;
    void update() override;

private:
    void showLook(bool on);
    void strike(const RaycastHit& hit);
    void showImpact(const RaycastHit& hit) const;

    Ref<Rigidbody> body_;
    double launchedAt_ = 0.0;
    double struckAt_ = 0.0;
    bool flying_ = false;
    bool struck_ = false;
};

} // namespace rl
