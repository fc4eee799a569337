/*
 * Turns each frame's input into posture, sprint, lean and capsule movement, and publishes the
 * result as state for other code. The order in update matters: sprint reads the posture just set,
 * move uses the resulting speed, placeEye needs the capsule's current height, and the water check
 * probes the eye where it was just placed. The grounded flag that jump and sprint read comes from
 * the previous frame's move.
 */
#include "fps/PlayerWalker.h"

#include <cmath>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "fps/PlayerInput.h"

namespace rl {
namespace {

constexpr float WaterProbeRadius = 0.01f;

} // namespace

void PlayerWalker::start() {
    if (!capsule) capsule = gameObject().getComponent<CharacterController>();
    input_ = gameObject().getComponent<PlayerInput>();
    motor_.jumpSpeed = jumpSpeed;
}

void PlayerWalker::update() {
    const float dt = world().clock.deltaTime;
    // With the clock stopped, all movement state stays as it was.
    if (dt <= 0.0f) return;
    PlayerInput* input = input_.get();
    bool jump = false;
    if (input) {
        readInput(*input);
        updatePosture(*input);
        updateSprint(*input);
        updateLean(*input, dt);
        jump = input->pressed(InputSignal::Jump) && grounded && !crouched && !prone;
    }
    move(jump);
    placeEye();
    updateWater();
}

void PlayerWalker::updateWater() {
    const CharacterController* body = capsule.get();
    swimming = body && inWater(bodyInWater_, body->transform().transformPoint(body->center()));
    // The eye is probed only while the body is in water, so holdingBreath implies swimming.
    holdingBreath = swimming && eye && inWater(eyeInWater_, eye->transform().position());
    lowerGunForSwim = swimming && !holdingBreath;
}

bool PlayerWalker::inWater(SteadySphereOverlap& probe, const Vec3& point) {
    // Triggers are included so that water volumes that do not block movement are found too.
    const std::vector<Collider*> found =
        probe.overlapSphere(world(), point, WaterProbeRadius, AllLayers, TriggerMode::Collide);
    return std::any_of(found.begin(), found.end(),
                       [](const Collider* c) { return c->gameObject().compareTag("Water"); });
}

void PlayerWalker::updateLean(const PlayerInput& input, float dt) {
    // Holding both lean keys cancels out to 0.
    const float wanted = (input.held(InputSignal::LeanRight) ? 1.0f : 0.0f) -
                         (input.held(InputSignal::LeanLeft) ? 1.0f : 0.0f);
    // Sprinting eases the lean back to centre. At leanSpeed 4, going from upright to a full lean
    // takes 0.25 seconds.
    leanAmt = math::moveTowards(leanAmt, sprintActive ? 0.0f : wanted, leanSpeed * dt);
    // The eye also dips by a quarter of its sideways shift: a full lean moves it 0.4 sideways and
    // 0.1 down.
    leanPos = {leanAmt * leanDistance, -std::abs(leanAmt) * leanDistance * 0.25f, 0.0f};
}

void PlayerWalker::placeEye() {
    const CharacterController* body = capsule.get();
    if (!eye || !body) return;
    // Measured from the capsule, so the eye follows posture: a centre at 0.9 and a height of 1.8
    // put the top at 1.8 and the eye at 1.6.
    const float top = body->center().y + body->height() * 0.5f;
    eye->transform().setLocalPosition(Vec3(0.0f, top - eyeBelowTop, 0.0f) + leanPos);
}

void PlayerWalker::readInput(const PlayerInput& input) {
    inputX = input.moveAxes.x;
    inputY = input.moveAxes.y;
}

bool PlayerWalker::setPosture(bool crouch, bool lie) {
    CharacterController* body = capsule.get();
    const float height = lie ? proneHeight : crouch ? crouchHeight : standingHeight;
    // Only growing needs headroom. A refusal comes before any change, so height and both flags
    // still agree.
    if (body && height > body->height() && !body->canStandUp(height)) return false;
    if (body) body->setHeight(height);
    crouched = crouch;
    prone = lie;
    return true;
}

void PlayerWalker::updatePosture(const PlayerInput& input) {
    const bool wasProne = prone;
    // Crouch pressed while prone goes to a crouch, not to standing, because crouched is false
    // then.
    if (input.pressed(InputSignal::Crouch)) setPosture(!crouched, false);
    if (input.pressed(InputSignal::Prone)) setPosture(false, !prone);
    if (wasProne && !prone) risingFromProne = true;
    const CharacterController* body = capsule.get();
    if (risingFromProne && (!body || body->height() >= standingHeight || crouched || prone))
        risingFromProne = false;
    proneMove = prone && moving();
}

void PlayerWalker::updateSprint(const PlayerInput& input) {
    const bool wasSprinting = sprintActive;
    canRun = input.held(InputSignal::Sprint) && inputY > 0.0f && grounded && !crouched && !prone;
    // True just for the frame in which the sprint stops, as wasSprinting is false on the next.
    cancelSprint = wasSprinting && !canRun;
    sprintActive = canRun;
    // Raised after the flags are updated, so listeners already see sprintActive as false.
    if (wasSprinting && !sprintActive) sprintEnded.raise();
}

float PlayerWalker::currentSpeed() const {
    if (prone) return proneSpeed;
    if (crouched) return crouchSpeed;
    return sprintActive ? sprintSpeed : walkSpeed;
}

void PlayerWalker::move(bool jump) {
    CharacterController* body = capsule.get();
    if (!body) return;
    const Transform& t = transform();
    // Flattening both axes onto the ground plane keeps any tilt of the player out of the walking
    // direction.
    Vec3 direction = math::projectOnPlane(t.right(), math::Up) * inputX +
                     math::projectOnPlane(t.forward(), math::Up) * inputY;
    // Forward plus sideways would give a length of 1.41, so it is cut to 1; partial stick input
    // below 1 keeps its slower speed.
    if (glm::length(direction) > 1.0f) direction = glm::normalize(direction);
    const bool wasGrounded = grounded;
    motor_.step(*body, direction * currentSpeed(), jump, world().clock.deltaTime);
    grounded = body->isGrounded();
    // Set before the grounded test, so a jump that fails to leave the ground is cleared at once.
    if (jump) jumping = true;
    if (grounded) jumping = false;
    const float height = t.position().y;
    if (wasGrounded && !grounded) fallStartHeight_ = height;
    // Follows the highest point while airborne, so a jump's rise does not count: leaving the
    // ground at 2, peaking at 3 and now at 1 gives a fall of 2.
    if (!grounded) fallStartHeight_ = std::max(fallStartHeight_, height);
    fallingDistance = grounded ? 0.0f : std::max(0.0f, fallStartHeight_ - height);
}

} // namespace rl
