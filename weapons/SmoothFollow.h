#pragma once
// The action camera's follower. It waits a moment looking at the bullet, then glides to the
// bullet's camera start point, rides to its fast point once the bullet is released, and after
// the strike glides to a fixed place above and behind the target. Once the bullet has asked for
// normal time it brings the time scale back to 1.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "fps/TransformRef.h"

namespace rl {

class MotionBlur;
class PlayerInput;

class SmoothFollow : public Component {
public:
    TransformRef target;
    Vec3 offset{0.0f}; // from the target after the strike; y and z are set then
    Vec3 diserPosition{0.0f};
    float smothTime = 0.125f;
    Ref<PlayerInput> inputControl;
    float dealyToFollow = 0.5f; // real seconds it only looks at the target
    TransformRef getActionBulletPos, getActionBulletPos1;
    Ref<MotionBlur> motionBlur; // the camera's; off once the bullet rides at its fast point

    // After the strike: how high above and how far along z from the target.
    static constexpr float StruckHeight = 7.0f;
    static constexpr float StruckDistance = 5.0f;
    static constexpr float FastSmoothing = 10.0f;
    static constexpr float TimeRestoreSpeed = 10.0f;

    void onCreate() override;
    // Each switch-on starts a new ride: no strike, no release, the wait from the start.
    void onEnable() override;
    void lateUpdate() override;

    static void registerValues();

private:
    void restoreTime();
    void glideTo(const Vec3& point, float amount);
    void rideTo(const Vec3& point);

    float sceneDelay_ = 0.5f;
    float sceneSmoothing_ = 0.125f;
    bool riding_ = false; // following the fast point, last seen at ridden_
    Vec3 ridden_{0.0f};
};

} // namespace rl
