#pragma once
// A spent case thrown from the gun. The weapon fills in who fired it and how to throw it, then
// initialises it. The case first rides along under the gun's holder, so a turning view does
// not leave it hanging in the air, then flies on as a rigid body, clinks when it lands and goes
// back to the object pool when its time is up.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rl {

struct AudioClip;
class PlayerVitals;
class Rigidbody;

class ShellEjector : public Component {
public:
    Ref<GameObject> playerObj;
    bool dzAiming = false;
    Ref<Rigidbody> playerRigidbody; // none for a player on a character capsule
    Ref<Component> weapon;
    Ref<Rigidbody> rigidBody; // the case's own body
    Ref<PlayerVitals> vitals;
    Ref<GameObject> gunObj;
    // Spin (turns per second about its up and side axes), seconds before it goes back to the
    // pool, and seconds it rides along under the holder.
    float rotateUp = 0.25f;
    float rotateSide = 0.25f;
    float duration = 5.0f;
    float rideSeconds = 0.5f;
    // After it first lands it rolls this long, then lies still and costs the physics nothing.
    float settleSeconds = 1.0f;
    int poolIndex = -1;
    std::shared_ptr<AudioClip> landSound;

    bool riding() const { return riding_; }
    bool landed() const { return landed_; }

    // Throws the case with `impulse` (world space); call once its fields are filled in.
    void InitializeShell(const Vec3& impulse);

    void update() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    void ride(float dt);
    void flyOnItsOwn();
    void settle();

    Vec3 localVelocity_{0.0f}; // while riding, in the holder's space
    Vec3 spin_{0.0f};          // degrees per second about local up, side and forward
    double thrownAt_ = 0.0;
    double landedAt_ = 0.0;
    bool riding_ = false;
    bool landed_ = false;
    bool active_ = false;
};

} // namespace rl
