#pragma once
// Moves the player's capsule from the input: walking, sprinting, crouching, lying prone,
// jumping and falling. Its movement state is what the weapons read to decide whether they may
// shoot, reload or switch.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/SteadyQueries.h"

namespace rl {

class CharacterController;
class PlayerInput;

class PlayerWalker : public Component {
public:
    float walkSpeed = 4.0f;
    float sprintSpeed = 7.0f;
    float crouchSpeed = 2.0f;
    float proneSpeed = 1.0f;
    float standingHeight = 1.8f;
    float crouchHeight = 1.1f;
    float proneHeight = 0.5f;
    float jumpSpeed = 4.5f;

    // Movement state.
    bool grounded = false;
    bool sprintActive = false;
    bool cancelSprint = false; // the sprint is being stopped (the player slows down)
    bool sprintReload = false; // reloading is allowed while sprinting
    bool canRun = false;       // sprint input held with room to sprint
    bool crouched = false;
    bool prone = false;
    bool proneMove = false;       // crawling
    bool risingFromProne = false; // getting up, the capsule still below standing height
    bool jumping = false;
    float fallingDistance = 0.0f; // how far the player has fallen since leaving the ground
    float inputX = 0.0f;          // sideways input, -1..1
    float inputY = 0.0f;          // forward input, -1..1
    float leanAmt = 0.0f;         // -1 left .. 1 right
    Vec3 leanPos{0.0f};           // the eye's lean offset
    // Water is any collider tagged "Water": with the body in it the player swims and lowers
    // the gun; with the eye in it too, the player holds its breath under water.
    bool swimming = false;
    bool holdingBreath = false;
    bool lowerGunForSwim = false;
    bool hideWeapon = false; // the weapon is put away (empty throw-away weapon, climbing)
    bool lowerGunForClimb = false;
    bool holdingObject = false;
    float dropTime = -16.0f; // when a held object was last put down
    Ref<CharacterController> capsule;
    // The camera: it rides `eyeBelowTop` under the capsule's top (lower when crouched or prone)
    // and moves sideways with the lean.
    Ref<GameObject> eye;
    float eyeBelowTop = 0.2f;
    float leanDistance = 0.4f; // metres at a full lean
    float leanSpeed = 4.0f;    // lean amount per second

    // Raised when a sprint ends, so the weapon can reload.
    Event<> sprintEnded;

    bool moving() const { return inputX != 0.0f || inputY != 0.0f; }

    void start() override;
    void update() override;

private:
    void readInput(const PlayerInput& input);
    void updatePosture(const PlayerInput& input);
    void updateSprint(const PlayerInput& input);
    void move(bool jump);
    void updateLean(const PlayerInput& input, float dt);
    void placeEye();
    void updateWater();
    bool inWater(SteadySphereOverlap& probe, const Vec3& point);
    float currentSpeed() const;
    bool setPosture(bool crouch, bool lie);

    Ref<PlayerInput> input_;
    CharacterMotor motor_;
    float fallStartHeight_ = 0.0f;
    // Headless, a still body's water checks are not asked again while nothing changed there.
    SteadySphereOverlap bodyInWater_;
    SteadySphereOverlap eyeInWater_;
};

} // namespace rl
