#pragma once
// The player's view: mouse, stick or touch look with sensitivity and limits, plus the recoil
// the weapons add. Yaw turns the player's body (this object's parent), pitch this object.
// Recoil is held in two accumulators that are fed into the view a little each frame, so a
// kick climbs the view by its full amount; what it climbed then settles back toward the aim,
// as a shooter's muzzle does, so a string of shots does not walk the view into the sky.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "fps/PlayConditions.h"

namespace rl {

class PlayerInput;

class LookControl : public Component {
public:
    // Taken from the game each frame, so a change in the pause menu applies on resume.
    float senstivity = PlayConditions::DefaultLookSensitivity;
    // Horizontal limits of the yaw, in degrees; shifted by the level's start heading.
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    // Vertical (pitch) limits, in degrees.
    float minimumY = -85.0f;
    float maximumY = 85.0f;

    // Recoil still to turn the view by, in degrees: up and to the right.
    float recoilY = 0.0f;
    float recoilX = 0.0f;
    // Share of the remaining recoil fed into the view per second.
    float recoilRecovery = 12.0f;
    // Share per second of the climbed recoil that returns toward the aim.
    float recoilReturn = 10.0f;
    // Dead-zone aiming: the aim moves inside the view before the view turns.
    bool dzAiming = false;

    // The current view angles, in degrees (pitch up positive).
    float pitch() const { return pitch_; }

    void start() override;
    void update() override;
    // Turns the view onto a world point, within the look limits (scenarios and bots aim so).
    void lookAt(const Vec3& worldPoint);

    static void registerValues();

private:
    Transform& yawTransform();
    void applyView(Transform& body, float yaw);
    Vec2 takeRecoilStep(float dt);
    Vec2 recoilTurn(float dt);
    void settleKickedCamera(float dt);

    Ref<PlayerInput> input_;
    float pitch_ = 0.0f;
    Vec2 recoilOffset_{0.0f}; // how far the recoil has turned the view off the aim
};

} // namespace rl
