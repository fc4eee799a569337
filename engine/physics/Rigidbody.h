#pragma once
// A simulated body. Its colliders are the box, sphere and capsule colliders on its object and
// children (down to the next Rigidbody). A dynamic body writes its pose into the Transform
// after each step; a kinematic one follows its Transform (or movePosition/moveRotation).
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {

namespace physics {
class Simulation;
struct BodyRecord;
} // namespace physics

enum class ForceMode {
    Force,          // newtons, spread over the next step: dv = f * dt / mass
    Impulse,        // newton-seconds, at once: dv = f / mass
    VelocityChange, // at once, mass ignored
    Acceleration    // over the next step, mass ignored: dv = f * dt
};

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
constexpr bool hasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (std::uint32_t(set) & std::uint32_t(c)) == std::uint32_t(c);
}

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass); // must be positive
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    // A kinematic body reports the velocity of its last move and ignores being set one.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const; // radians per second
    void setAngularVelocity(const Vec3& velocity);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);
    // Velocity lost per step: v *= 1 / (1 + drag * dt).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);
    bool freezeRotation() const {
        return hasConstraint(constraints_, RigidbodyConstraints::FreezeRotation);
    }
    void setFreezeRotation(bool freeze);

    // How far from the body's origin its colliders can ever reach, in metres, whatever pose its
    // parts take. With a reach, parts that move on their own (a rig posing hit boxes) are placed
    // only when a query or a contact can get near them, not at every step; results stay the
    // same, except that parts moved after a sync and queried before the next are seen where
    // they are, not where the sync left them (the rig poses after every query of a frame).
    // Parts found beyond it log an error and the body goes back to placing them at every step.
    // 0 (the default): placed at every step.
    float partsReach() const { return partsReach_; }
    void setPartsReach(float metres);

    // Kept for the renderer; the simulation steps at the fixed rate either way.
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    // The simulated pose (the transform's while not simulated).
    Vec3 position() const;
    Quat rotation() const;

    // Forces and torques move dynamic bodies only; a kinematic body ignores them.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // Takes effect at the next physics step; a kinematic body sweeps there, so what it pushes
    // gets its velocity.
    void movePosition(const Vec3& position);
    void moveRotation(const Quat& rotation);

    void sleep();
    void wakeUp();
    bool isSleeping() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class physics::Simulation;

    bool simulated() const { return record_ != nullptr; }
    void modeChanged();

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    float maxAngularVelocity_ = 7.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float partsReach_ = 0.0f;

    // Held while not simulated, handed to the body when it is.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    Vec3 angularAcceleration_{0.0f}; // torque in Acceleration mode, spent at the next step
    std::optional<Vec3> pendingPosition_;
    std::optional<Quat> pendingRotation_;

    physics::BodyRecord* record_ = nullptr;
};

} // namespace rl
