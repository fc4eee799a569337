#pragma once
// Poses a character's body-part objects from its Animator's state: breathing at idle, a
// stride for walk and run (faster and wider with the ground speed), an aim or a lunge for
// attack, and a fall that stays down for death. Parts are bound by name at set-up; their
// transforms at that moment are the rest pose. While the Animator is switched off the body
// holds its pose. Far from every camera the body is posed less often (see framesPerPose).
#include <array>
#include <string_view>

#include "engine/anim/RigPose.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace rl {

class Animator;

class ProceduralRig : public Component {
public:
    explicit ProceduralRig(RigKind kind = RigKind::Biped) : kind(kind) {}

    RigKind kind;
    // The controller to follow; when empty, the first Animator on this object, its parents or
    // its children.
    Ref<Animator> animator;
    // Height of the root part above the ground once dead; below 0 takes the body plan's own.
    float lyingHeight = -1.0f;

    // Binds one part by its bone name ("UpperLegL", "Body", ...); false and a logged error
    // for a name no body plan has.
    bool bindPart(std::string_view partName, Transform& part);
    // Binds every object under `root` (itself included) whose name is a bone; returns how many.
    int bindHierarchy(Transform& root);
    bool hasPart(RigBone bone) const;
    // Puts every bound part back in its rest pose.
    void resetPose();

    float gaitPhase() const { return gaitPhase_; }
    float measuredSpeed() const { return measuredSpeed_; }

    // One step of game time; lateUpdate() calls it with the scaled frame time, after the
    // Animator has moved on.
    void advance(float deltaSeconds);
    void lateUpdate() override;
    // Every frame near a camera (or without one), every 2nd beyond FullDetailDistance and every
    // 4th beyond HalfDetailDistance, as the camera's zoom makes it look; the time in between is
    // carried over to the next pose.
    int framesPerPose() const;
    static constexpr float FullDetailDistance = 30.0f;
    static constexpr float HalfDetailDistance = 60.0f;

private:
    struct BoundPart {
        Ref<GameObject> object;
        Transform* transform = nullptr; // the object's, for loading it early; valid while it lives
        Vec3 restPosition{0.0f};
        Quat restRotation{1, 0, 0, 0};
        RigBone bone = RigBone::Count;
        // The part's rotation for the turn last posed, kept because half the parts hold their
        // turn from one pose to the next (the shoulders' set angles, a body standing in aim).
        bool turnKnown = false;
        Vec3 turnDegrees{0.0f};
        Quat turn{1, 0, 0, 0}; // glm::normalize(restRotation * math::euler(turnDegrees))
    };

    const BoundPart* partFor(RigBone bone) const;
    static const Quat& turnFor(BoundPart& part, const Vec3& degrees);
    Animator* findAnimator();
    void measureSpeed(float deltaSeconds);
    float gaitScale(RigMotion motion) const;
    PoseInput inputFor(RigMotion motion, float stateSeconds, float normalizedTime) const;
    void apply(const RigPose& pose);
    void prefetchParts() const;
    float restRootHeight() const;

    // The bound parts, packed in bone order: posing walks these and nothing else.
    std::array<BoundPart, RigBoneCount> parts_{};
    std::size_t partCount_ = 0;
    float gaitPhase_ = 0.0f;
    float breathPhase_ = 0.0f;
    float measuredSpeed_ = 0.0f;
    Vec3 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
    float unposedSeconds_ = 0.0f;
    int stagger_ = -1; // which of the skipped frames it poses on, so bodies share them out
};

} // namespace rl
