/*
 * Computes body poses as pure functions of their input, with no state kept between calls.
 * computePose() picks the body plan, then the motion, and the chosen function fills in Euler
 * angles in degrees and offsets, both relative to the rest pose; bones it does not mention stay at
 * rest. blendPoses() mixes two such results for a fade. The rest maps bone and state names to enum
 * values and gives the stride rates and speeds by which the caller moves the gait phase on.
 */
#include "engine/anim/RigPose.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace rl {

namespace {

// Indexed by RigBone.
constexpr std::array<std::string_view, RigBoneCount> BoneNames{
    "Abdomen",   "Chest",     "Head",      "UpperArmL", "UpperArmR", "LowerArmL",
    "LowerArmR", "UpperLegL", "UpperLegR", "LowerLegL", "LowerLegR", "Body",
    "LegFrontL", "LegFrontR", "LegBackL",  "LegBackR",  "Tail"};

constexpr float TwoPi = 2.0f * math::Pi;

// Angles: a positive x turn swings a hanging limb backwards and pitches the trunk forward.
struct BipedGait {
    // Swings, bends and lean are degrees, and bob is a distance. The lean and the elbow bend are
    // used as they stand; the others are multiplied by the amplitude.
    float legSwing, kneeBend, armSwing, elbowBend, lean, bob;
};
constexpr BipedGait BipedWalk{28.0f, 35.0f, 22.0f, -15.0f, 3.0f, 0.025f};
constexpr BipedGait BipedRun{45.0f, 75.0f, 40.0f, -75.0f, 12.0f, 0.06f};

struct QuadrupedGait {
    // The tail swing is the one angle here that does not grow with the amplitude.
    float legSwing, headNod, bob, bodyPitch, tailSwing;
    std::array<float, 4> legPhase; // front L, front R, back L, back R; fractions of a stride
};
// A four-beat walk and a gallop with the front and back pairs half a stride apart.
constexpr QuadrupedGait QuadrupedWalk{22.0f, 4.0f, 0.02f, 1.5f, 10.0f, {0.25f, 0.75f, 0.0f, 0.5f}};
constexpr QuadrupedGait QuadrupedRun{40.0f, 8.0f, 0.05f, 5.0f, 20.0f, {0.0f, 0.12f, 0.5f, 0.62f}};

constexpr std::array<RigBone, 4> QuadrupedLegs{RigBone::LegFrontL, RigBone::LegFrontR,
                                               RigBone::LegBackL, RigBone::LegBackR};

float fallProgress(const PoseInput& in) {
    // The clamp holds the result at 1 once the fall is over, which keeps the body down. Halfway
    // through the fall time it is 0.25, a tilt of 22.5 degrees.
    const float t = math::clamp01(in.stateSeconds / DeathFallSeconds);
    return t * t; // gathers speed as it topples
}

// Recoil that restarts with the state (the trigger "Fire" re-enters Attack).
float recoil(const PoseInput& in) {
    // Starts at 1 on entry, drops to 0.37 after 0.1 s and to 0.05 after 0.3 s.
    return std::exp(-in.stateSeconds * 10.0f);
}

// Biped --------------------------------------------------------------------------------------

RigPose bipedIdle(const PoseInput& in) {
    RigPose p;
    const float b = std::sin(in.breathPhase);
    p[RigBone::Chest].eulerDegrees = {-1.5f * b, 0.0f, 0.0f};
    p[RigBone::Head].eulerDegrees = {1.0f * b, 0.0f, 0.0f};
    // Left and right take opposite signs about z to mirror each other; the arms stand 1.5 to 4.5
    // degrees out as the breath goes.
    p[RigBone::UpperArmL].eulerDegrees = {0.0f, 0.0f, -3.0f - 1.5f * b};
    p[RigBone::UpperArmR].eulerDegrees = {0.0f, 0.0f, 3.0f + 1.5f * b};
    p[RigBone::LowerArmL].eulerDegrees = {-8.0f, 0.0f, 0.0f};
    p[RigBone::LowerArmR].eulerDegrees = {-8.0f, 0.0f, 0.0f};
    p[RigBone::Abdomen].offset = {0.0f, 0.004f * b, 0.0f};
    return p;
}

RigPose bipedGait(const BipedGait& g, const PoseInput& in) {
    RigPose p;
    const float a = in.amplitude;
    const float s = std::sin(in.gaitPhase), c = std::cos(in.gaitPhase);
    // The legs are half a stride apart, and each arm swings against the leg on its own side.
    p[RigBone::UpperLegL].eulerDegrees.x = g.legSwing * a * s;
    p[RigBone::UpperLegR].eulerDegrees.x = -g.legSwing * a * s;
    // The knee folds while its leg swings forward.
    p[RigBone::LowerLegL].eulerDegrees.x = 5.0f + g.kneeBend * a * std::max(0.0f, -c);
    // A positive angle is backwards, so the left leg moves forward while the cosine is negative
    // and the right while it is positive. Walking at amplitude 1 and phase pi, the left knee bends
    // 5 + 35 = 40 degrees and the right stays at 5.
    p[RigBone::LowerLegR].eulerDegrees.x = 5.0f + g.kneeBend * a * std::max(0.0f, c);
    p[RigBone::UpperArmL].eulerDegrees = {-g.armSwing * a * s, 0.0f, -5.0f};
    p[RigBone::UpperArmR].eulerDegrees = {g.armSwing * a * s, 0.0f, 5.0f};
    p[RigBone::LowerArmL].eulerDegrees.x = g.elbowBend;
    p[RigBone::LowerArmR].eulerDegrees.x = g.elbowBend;
    p[RigBone::Chest].eulerDegrees = {g.lean, 5.0f * a * s, 0.0f};
    // The head turns back by 60% of the lean, 7.2 of the 12 degrees in a run, to keep the face up.
    p[RigBone::Head].eulerDegrees = {-0.6f * g.lean, -3.0f * a * s, 0.0f};
    p[RigBone::Abdomen].eulerDegrees = {0.0f, -3.0f * a * s, 0.0f};
    // Twice the phase gives one rise per step: highest as the legs pass each other, lowest when
    // they are furthest apart.
    p[RigBone::Abdomen].offset = {0.0f, g.bob * a * std::cos(2.0f * in.gaitPhase), 0.0f};
    return p;
}

// Rifle at the shoulder: both arms forward and in, the trunk turned a little.
RigPose bipedAttack(const PoseInput& in) {
    RigPose p;
    const float k = recoil(in);
    // Negative x raises the arms forward. On entry the kick puts this one at -84 degrees, and it
    // settles at -80.
    p[RigBone::UpperArmL].eulerDegrees = {-80.0f - 4.0f * k, 25.0f, 0.0f};
    p[RigBone::LowerArmL].eulerDegrees = {-20.0f, 0.0f, 0.0f};
    p[RigBone::UpperArmR].eulerDegrees = {-55.0f - 8.0f * k, -25.0f, 0.0f};
    p[RigBone::LowerArmR].eulerDegrees = {-65.0f, 0.0f, 0.0f};
    p[RigBone::Chest].eulerDegrees = {-3.0f * k, -12.0f, 0.0f};
    // Cancels the chest's turn of -12 so the head keeps facing ahead.
    p[RigBone::Head].eulerDegrees = {0.0f, 12.0f, 0.0f};
    p[RigBone::UpperLegL].eulerDegrees.x = -8.0f;
    p[RigBone::UpperLegR].eulerDegrees.x = 6.0f;
    p[RigBone::LowerLegL].eulerDegrees.x = 8.0f;
    p[RigBone::LowerLegR].eulerDegrees.x = 8.0f;
    return p;
}

RigPose bipedReload(const PoseInput& in) {
    // Breathing continues in the chest and abdomen; the arm and head angles below replace the idle
    // ones entirely.
    RigPose p = bipedIdle(in);
    p[RigBone::UpperArmL].eulerDegrees = {-40.0f, 30.0f, 0.0f};
    p[RigBone::LowerArmL].eulerDegrees = {-80.0f, 0.0f, 0.0f};
    p[RigBone::UpperArmR].eulerDegrees = {-30.0f, -20.0f, 0.0f};
    p[RigBone::LowerArmR].eulerDegrees = {-70.0f, 0.0f, 0.0f};
    p[RigBone::Head].eulerDegrees = {15.0f, 0.0f, 0.0f};
    return p;
}

// Topples backwards about the heels and ends on its back.
RigPose bipedDeath(const PoseInput& in) {
    RigPose p;
    const float e = fallProgress(in);
    const float a = 90.0f * e * math::Deg2Rad;
    // Never negative: with a lying height above the root's rest height the body turns over in
    // place instead of rising.
    const float drop = std::max(in.rootHeight - in.lyingHeight, 0.0f);
    p[RigBone::Abdomen].eulerDegrees = {-90.0f * e, 0.0f, 0.0f};
    // The root follows a quarter circle. With a root height of 1 and a lying height of 0.15, the
    // drop is 0.85, so it ends 0.85 lower and 0.85 further back, exactly at the lying height.
    p[RigBone::Abdomen].offset = {0.0f, drop * (std::cos(a) - 1.0f), -drop * std::sin(a)};
    p[RigBone::UpperArmL].eulerDegrees = {0.0f, 0.0f, -50.0f * e};
    p[RigBone::UpperArmR].eulerDegrees = {0.0f, 0.0f, 50.0f * e};
    p[RigBone::LowerArmL].eulerDegrees.x = -20.0f * e;
    p[RigBone::LowerArmR].eulerDegrees.x = -20.0f * e;
    p[RigBone::UpperLegL].eulerDegrees.z = -8.0f * e;
    p[RigBone::UpperLegR].eulerDegrees.z = 8.0f * e;
    p[RigBone::Head].eulerDegrees.x = -10.0f * e;
    return p;
}

// Quadruped ----------------------------------------------------------------------------------

RigPose quadrupedIdle(const PoseInput& in) {
    RigPose p;
    const float b = std::sin(in.breathPhase);
    p[RigBone::Body].offset = {0.0f, 0.005f * b, 0.0f};
    // The half-rate sweep needs a breath phase that runs to 4 pi before it wraps. Wrapped at 2 pi,
    // the sine would stay positive and the head would look to one side only.
    p[RigBone::Head].eulerDegrees = {4.0f * b, 10.0f * std::sin(0.5f * in.breathPhase), 0.0f};
    p[RigBone::Tail].eulerDegrees = {0.0f, 8.0f * std::sin(1.5f * in.breathPhase), 0.0f};
    return p;
}

RigPose quadrupedGait(const QuadrupedGait& g, const PoseInput& in) {
    RigPose p;
    const float a = in.amplitude;
    // Each leg runs ahead of the gait phase by its fraction of a stride. Walking at phase 0 and
    // amplitude 1, the front left leg is at +22 degrees, the front right at -22 and both back legs
    // at 0.
    for (size_t i = 0; i < QuadrupedLegs.size(); ++i)
        p[QuadrupedLegs[i]].eulerDegrees.x =
            g.legSwing * a * std::sin(in.gaitPhase + TwoPi * g.legPhase[i]);
    p[RigBone::Body].eulerDegrees.x = g.bodyPitch * a * std::sin(in.gaitPhase);
    p[RigBone::Body].offset = {0.0f, g.bob * a * std::cos(2.0f * in.gaitPhase), 0.0f};
    p[RigBone::Head].eulerDegrees.x = g.headNod * a * std::sin(2.0f * in.gaitPhase);
    p[RigBone::Tail].eulerDegrees.y = g.tailSwing * std::sin(in.gaitPhase);
    return p;
}

// A lunge in the first part of each attack cycle: body forward and down, front legs reach.
RigPose quadrupedAttack(const PoseInput& in) {
    RigPose p;
    // Keeps the fraction of the current cycle, so 2.3 becomes 0.3 and each cycle lunges anew.
    const float u = in.normalizedTime - std::floor(in.normalizedTime);
    // Half a sine wave: it peaks at 0.2 and is back to 0 at 0.4, so the body meets the rest pose
    // without a jump.
    const float l = u < 0.4f ? std::sin(math::Pi * u / 0.4f) : 0.0f;
    // Scaled by the root height, so small and large animals lunge in proportion.
    p[RigBone::Body].offset = {0.0f, -0.05f * in.rootHeight * l, 0.35f * in.rootHeight * l};
    p[RigBone::Body].eulerDegrees.x = 10.0f * l;
    p[RigBone::Head].eulerDegrees.x = 20.0f * l;
    p[RigBone::LegFrontL].eulerDegrees.x = -30.0f * l;
    p[RigBone::LegFrontR].eulerDegrees.x = -30.0f * l;
    p[RigBone::LegBackL].eulerDegrees.x = 25.0f * l;
    p[RigBone::LegBackR].eulerDegrees.x = 25.0f * l;
    return p;
}

// Rolls onto its side, legs out.
RigPose quadrupedDeath(const PoseInput& in) {
    RigPose p;
    const float e = fallProgress(in);
    const float a = 90.0f * e * math::Deg2Rad;
    const float drop = std::max(in.rootHeight - in.lyingHeight, 0.0f);
    p[RigBone::Body].eulerDegrees = {0.0f, 0.0f, 90.0f * e};
    // The body also slides sideways as it rolls. With a root height of 0.8 and a lying height of
    // 0.24, the drop is 0.56 and it ends 0.56 lower and about 0.34 to the side.
    p[RigBone::Body].offset = {-0.6f * drop * std::sin(a), drop * (std::cos(a) - 1.0f), 0.0f};
    p[RigBone::LegFrontL].eulerDegrees.x = -15.0f * e;
    p[RigBone::LegFrontR].eulerDegrees.x = -15.0f * e;
    p[RigBone::LegBackL].eulerDegrees.x = 15.0f * e;
    p[RigBone::LegBackR].eulerDegrees.x = 15.0f * e;
    p[RigBone::Head].eulerDegrees.x = -10.0f * e;
    return p;
}

RigPose bipedPose(const PoseInput& in) {
    switch (in.motion) {
    case RigMotion::Idle:
        return bipedIdle(in);
    case RigMotion::Walk:
        return bipedGait(BipedWalk, in);
    case RigMotion::Run:
        return bipedGait(BipedRun, in);
    case RigMotion::Attack:
        return bipedAttack(in);
    case RigMotion::Reload:
        return bipedReload(in);
    case RigMotion::Death:
        return bipedDeath(in);
    }
    // Reached only by a value outside the cases above. With no default label, compilers can warn
    // when a new motion is left out.
    return bipedIdle(in);
}

RigPose quadrupedPose(const PoseInput& in) {
    switch (in.motion) {
    case RigMotion::Idle:
    // Quadrupeds have no reload pose of their own and simply keep breathing.
    case RigMotion::Reload:
        return quadrupedIdle(in);
    case RigMotion::Walk:
        return quadrupedGait(QuadrupedWalk, in);
    case RigMotion::Run:
        return quadrupedGait(QuadrupedRun, in);
    case RigMotion::Attack:
        return quadrupedAttack(in);
    case RigMotion::Death:
        return quadrupedDeath(in);
    }
    return quadrupedIdle(in);
}

} // namespace

std::string_view boneName(RigBone bone) {
    const auto i = static_cast<std::size_t>(bone);
    // RigBone::Count and anything beyond it give an empty name.
    return i < BoneNames.size() ? BoneNames[i] : std::string_view{};
}

std::optional<RigBone> boneFromName(std::string_view name) {
    for (std::size_t i = 0; i < BoneNames.size(); ++i)
        if (BoneNames[i] == name) return static_cast<RigBone>(i);
    return std::nullopt;
}

RigBone rootBone(RigKind kind) {
    return kind == RigKind::Biped ? RigBone::Abdomen : RigBone::Body;
}

RigMotion motionForState(std::string_view stateName) {
    if (stateName == "Walk") return RigMotion::Walk;
    if (stateName == "Run") return RigMotion::Run;
    if (stateName == "Attack" || stateName == "Attack1") return RigMotion::Attack;
    if (stateName == "Reload") return RigMotion::Reload;
    if (stateName == "Death") return RigMotion::Death;
    // Any other name, the empty one included, poses as idle, so a renamed state loses its motion
    // without an error.
    return RigMotion::Idle;
}

RigPose blendPoses(const RigPose& from, const RigPose& to, float t) {
    RigPose out;
    const float w = math::clamp01(t);
    for (std::size_t i = 0; i < RigBoneCount; ++i) {
        // Angles are mixed one by one as plain numbers, before any rotation is built: from 40 to 0
        // at weight 0.25 gives 30.
        out.bones[i].eulerDegrees =
            glm::mix(from.bones[i].eulerDegrees, to.bones[i].eulerDegrees, w);
        out.bones[i].offset = glm::mix(from.bones[i].offset, to.bones[i].offset, w);
    }
    return out;
}

RigPose computePose(RigKind kind, const PoseInput& input) {
    return kind == RigKind::Biped ? bipedPose(input) : quadrupedPose(input);
}

float strideFrequency(RigKind kind, RigMotion motion) {
    const bool biped = kind == RigKind::Biped;
    switch (motion) {
    case RigMotion::Walk:
        return biped ? 0.9f : 1.0f;
    case RigMotion::Run:
        return biped ? 1.4f : 1.8f;
    default:
        // Zero stops the gait phase where it is, so the next walk picks up the stride from there.
        return 0.0f;
    }
}

float nominalSpeed(RigKind kind, RigMotion motion) {
    const bool biped = kind == RigKind::Biped;
    switch (motion) {
    case RigMotion::Walk:
        // Speed over stride rate is the ground covered per stride, here 1.5 / 0.9 = 1.67 m for a
        // biped. Change one without the other and the feet slide.
        return biped ? 1.5f : 1.4f;
    case RigMotion::Run:
        return biped ? 4.5f : 6.0f;
    default:
        // Zero marks a motion without a gait; gaitScale() tests for it before dividing.
        return 0.0f;
    }
}

} // namespace rl
