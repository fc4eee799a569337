#pragma once
// The bullet of the shot that finishes the level. It flies in slow motion to the point the aim
// probe found on the last target, steering there every frame while the action camera rides
// with it: slow at first, then released (its back part dropped, its fast trail on, the camera
// at its fast point) and a little faster until it strikes. Its strike starts the target's death,
// slows time once more and lands the kill through the body-part receiver; normal time comes
// back 0.2 game seconds later.
//
// It looks ahead along its path every physics step, so it cannot slip through a body part at
// any speed, and it passes through whatever is not its target: a final shot must land where
// the probe promised, or the frozen level would never end.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "fps/TransformRef.h"

namespace rl {

class ActionCamerReady;
class BoxCollider;
class Collider;
class DamageZone;
class MeshRenderer;
class Rigidbody;
struct RaycastHit;

class ArrowObject : public Component {
public:
    Ref<Rigidbody> myRigidbody;
    Ref<MeshRenderer> myMeshRenderer; // hidden until visibleDelay has passed
    bool hit = false; // left to others: the bullet's own record of its strike is hitCol, hitTime
    bool falling = false;
    float damage = 50.0f;    // base damage
    float damageAdd = 20.0f; // extra damage at full draw
    float force = 3.0f;      // flight speed, units per second of game time
    float damageAddAmt = 0.0f;
    float hitTime = 0.0f;
    float startTime = 0.0f; // launch time
    int objectPoolIndex = 0;
    Ref<Collider> hitCol; // what it struck
    Ref<BoxCollider> myBoxCol;
    Ref<GameObject> emptyObject; // destroyed at initialisation if present
    Vec3 scale{1.0f};            // local scale applied at initialisation
    std::uint32_t rayMask = 0xFFFFFFFFu;
    float velFactor = 0.0f;
    float visibleDelay = 0.0f;
    TransformRef target;   // the target character's root
    Prefab bloodFx;        // made where it strikes a target
    Prefab bulletparticle; // made wherever it touches something
    Ref<ActionCamerReady> action;
    Ref<GameObject> bulletBack;               // rear part, dropped at the release
    Ref<GameObject> trail1, trail2;           // slow and fast trails
    Vec3 moveDir{0.0f, 0.0f, 1.0f};           // toward the target point
    float distance = 0.0f;                    // to the target point
    TransformRef cameStartPos, cameFollowPos; // the action camera's points on the bullet
    bool isActionRelease = false;
    // Given by the weapon at the launch: where the shot came from (the camera).
    Vec3 attackerPosition{0.0f};

    // The slow-motion factors after the release and at the strike.
    static constexpr float ReleasedSlowdown = 0.3f;
    static constexpr float StrikeSlowdown = 0.1f;
    // Game seconds from the launch to the back part's drop and to the release, and from the
    // strike to normal time.
    static constexpr float BackOffDelay = 0.032f;
    static constexpr float ReleaseDelay = 0.035f;
    static constexpr float RestDelay = 0.2f;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void fixedUpdate() override;

    // Called by the shot sequence right after the pool made it.
    void InitializeProjectile();
    void DeleteEmptyObj();
    void BulletBackOff();
    void normalTime();
    void RestTimeScale();

    // In flight: launched and not yet struck or spent.
    bool flying() const { return flying_; }
    // The point it flies to: the aim probe's last point on a target.
    Vec3 targetPoint() const;

    static void registerValues();

private:
    void slowDown();
    void slowDown(float factor);
    void scheduleRelease();
    void lookAhead(float reach);
    bool isTarget(const DamageZone& zone) const;
    void touch(const RaycastHit& contact);
    void strike(const RaycastHit& contact, DamageZone& zone);
    void startTargetsFall(DamageZone& zone, const Vec3& at);
    void endFlight(bool awaitNormalTime);
    void showBody(bool on);
    void attachBack();

    bool flying_ = false;
    bool restPending_ = false;
    float launchSlowdown_ = 0.0f;        // the level's factor at the launch, given back afterwards
    std::vector<std::uint64_t> touched_; // colliders it has passed through
    Vec3 backLocalPosition_{0.0f};
    Quat backLocalRotation_{1, 0, 0, 0};
};

} // namespace rl
