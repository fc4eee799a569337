#pragma once
// Procedural poses for the two body plans, as offsets from each part's rest pose. Pure
// functions of the motion, the gait phase and the time in the state, so they can be blended
// and checked without a scene.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace rl {

enum class RigKind { Biped, Quadruped };

// Every part either body plan animates. The names are the part objects' names.
enum class RigBone {
    Abdomen, // biped root
    Chest,
    Head,
    UpperArmL,
    UpperArmR,
    LowerArmL,
    LowerArmR,
    UpperLegL,
    UpperLegR,
    LowerLegL,
    LowerLegR,
    Body, // quadruped root
    LegFrontL,
    LegFrontR,
    LegBackL,
    LegBackR,
    Tail,
    Count
};

inline constexpr std::size_t RigBoneCount = static_cast<std::size_t>(RigBone::Count);

std::string_view boneName(RigBone bone);
std::optional<RigBone> boneFromName(std::string_view name);
RigBone rootBone(RigKind kind);

enum class RigMotion { Idle, Walk, Run, Attack, Reload, Death };

// The motion an animator state stands for, by its name; unknown names pose as Idle.
RigMotion motionForState(std::string_view stateName);

struct BonePose {
    Vec3 eulerDegrees{0.0f}; // applied after the rest rotation, about the part's own pivot
    Vec3 offset{0.0f};       // added to the rest position, in the parent's space
};

struct RigPose {
    std::array<BonePose, RigBoneCount> bones{};
    BonePose& operator[](RigBone b) { return bones[static_cast<std::size_t>(b)]; }
    const BonePose& operator[](RigBone b) const { return bones[static_cast<std::size_t>(b)]; }
};

RigPose blendPoses(const RigPose& from, const RigPose& to, float t);

struct PoseInput {
    RigMotion motion = RigMotion::Idle;
    float gaitPhase = 0.0f;   // radians; one turn is one full stride
    float breathPhase = 0.0f; // radians
    float stateSeconds = 0.0f;
    float normalizedTime = 0.0f;
    float amplitude = 1.0f;    // limb swing scale, from the measured speed
    float rootHeight = 1.0f;   // rest height of the root part above the ground
    float lyingHeight = 0.15f; // height of the root once dead
};

inline constexpr float DeathFallSeconds = 1.0f;
inline constexpr float BreathsPerSecond = 0.3f;

RigPose computePose(RigKind kind, const PoseInput& input);

// Strides per second of a gait at its nominal speed (0 for motions without one).
float strideFrequency(RigKind kind, RigMotion motion);
// Ground speed, metres per second, that a gait's stride frequency is tuned for.
float nominalSpeed(RigKind kind, RigMotion motion);

} // namespace rl
