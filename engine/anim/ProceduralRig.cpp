/*
 * Turns an Animator's current state into local transforms for a set of bound body parts. Parts
 * must be bound first, while they stand in their rest pose, because every pose is applied relative
 * to what binding recorded. Each frame lateUpdate() adds up time and, on the frames this body is
 * due, hands the sum to advance(). That measures ground speed, moves the gait and breath phases
 * on, computes a pose, blends it with the state being left during a fade, and writes it to the
 * parts.
 */
#include "engine/anim/ProceduralRig.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/ViewDistance.h"
#include "engine/core/World.h"

namespace rl {

namespace {

constexpr float TwoPi = 2.0f * math::Pi;
// The idle pose uses half and one and a half times the breath phase; this wraps all three.
constexpr float BreathWrap = 2.0f * TwoPi;
constexpr float StillSpeed = 0.05f; // m/s; below this the gait keeps its nominal pace
constexpr float SpeedSmoothing = 8.0f;
constexpr float BipedLyingHeight = 0.15f;
constexpr float QuadrupedLyingFraction = 0.3f; // of the body's rest height

} // namespace

bool ProceduralRig::bindPart(std::string_view partName, Transform& part) {
    const std::optional<RigBone> bone = boneFromName(partName);
    if (!bone) {
        Log::error("ProceduralRig: no body part named \"" + std::string(partName) + "\"");
        return false;
    }
    // In bone order, as the parts have always been posed.
    const auto end = parts_.begin() + static_cast<std::ptrdiff_t>(partCount_);
    // Finds the bone's own slot or the place to insert it. With Chest and UpperArmL bound, Head
    // lands between them and UpperArmL moves up one. Since a bone takes one slot at most, the
    // array of RigBoneCount cannot overflow.
    const auto at =
        std::find_if(parts_.begin(), end, [&](const BoundPart& p) { return p.bone >= *bone; });
    if (at == end || at->bone != *bone) {
        std::move_backward(at, end, end + 1);
        ++partCount_;
    }
    BoundPart& bound = *at;
    bound.bone = *bone;
    bound.object = &part.gameObject();
    bound.transform = &part;
    // Binding a bone again replaces its part and takes the transform of that moment as rest, so
    // doing it in mid-pose would build that pose into the rest.
    bound.restPosition = part.localPosition();
    bound.restRotation = part.localRotation();
    // The cached turn was built on the previous rest rotation.
    bound.turnKnown = false;
    return true;
}

int ProceduralRig::bindHierarchy(Transform& root) {
    int count = 0;
    // The name is tested first because bindPart() logs an error for names that are not bones, and
    // a hierarchy may hold plenty of those.
    if (boneFromName(root.gameObject().name) && bindPart(root.gameObject().name, root)) ++count;
    for (Transform* child : root.children())
        count += bindHierarchy(*child);
    return count;
}

const ProceduralRig::BoundPart* ProceduralRig::partFor(RigBone bone) const {
    for (size_t i = 0; i < partCount_; ++i)
        if (parts_[i].bone == bone) return &parts_[i];
    return nullptr;
}

bool ProceduralRig::hasPart(RigBone bone) const {
    const BoundPart* part = partFor(bone);
    return part && part->object;
}

void ProceduralRig::resetPose() {
    apply(RigPose{});
}

Animator* ProceduralRig::findAnimator() {
    // The search runs again whenever the reference is empty, so an Animator added later is picked
    // up.
    if (!animator) {
        Animator* found = gameObject().getComponentInParent<Animator>();
        if (!found) found = gameObject().getComponentInChildren<Animator>(true);
        animator = found;
    }
    return animator.get();
}

void ProceduralRig::measureSpeed(float deltaSeconds) {
    const Vec3 position = transform().position();
    if (hasLastPosition_ && deltaSeconds > 0.0f) {
        const Vec3 moved = position - lastPosition_;
        const float speed = std::sqrt(moved.x * moved.x + moved.z * moved.z) / deltaSeconds;
        // Exponential smoothing gives the same result for one long step as for several short ones
        // at a constant speed, which matters as the time between poses varies. A step of 1/60 s
        // closes about 12% of the gap.
        measuredSpeed_ +=
            (speed - measuredSpeed_) * (1.0f - std::exp(-SpeedSmoothing * deltaSeconds));
    }
    lastPosition_ = position;
    hasLastPosition_ = true;
}

float ProceduralRig::gaitScale(RigMotion motion) const {
    const float nominal = nominalSpeed(kind, motion);
    if (nominal <= 0.0f || measuredSpeed_ < StillSpeed) return 1.0f;
    // A biped running at 6 m/s gets 6 / 4.5 = 1.33; one walking at 3 m/s would get 2 and is held
    // at 1.6.
    return std::clamp(measuredSpeed_ / nominal, 0.6f, 1.6f);
}

float ProceduralRig::restRootHeight() const {
    const BoundPart* root = partFor(rootBone(kind));
    return root && root->object ? root->restPosition.y : 1.0f;
}

PoseInput ProceduralRig::inputFor(RigMotion motion, float stateSeconds,
                                  float normalizedTime) const {
    PoseInput in;
    in.motion = motion;
    in.gaitPhase = gaitPhase_;
    in.breathPhase = breathPhase_;
    in.stateSeconds = stateSeconds;
    in.normalizedTime = normalizedTime;
    // The square root widens the stride less than it quickens it: a scale of 1.33 gives an
    // amplitude of 1.15.
    in.amplitude = std::sqrt(gaitScale(motion));
    in.rootHeight = restRootHeight();
    in.lyingHeight = lyingHeight >= 0.0f      ? lyingHeight
                     : kind == RigKind::Biped ? BipedLyingHeight
                                              : QuadrupedLyingFraction * in.rootHeight;
    return in;
}

// The same bits as working the rotation out afresh: it is a function of the turn alone.
const Quat& ProceduralRig::turnFor(BoundPart& part, const Vec3& degrees) {
    // Compared by bits, since 0 and -0 are equal as floats yet could give a different result.
    if (!part.turnKnown || std::memcmp(&part.turnDegrees, &degrees, sizeof(Vec3)) != 0) {
        part.turn = glm::normalize(part.restRotation * math::euler(degrees));
        part.turnDegrees = degrees;
        part.turnKnown = true;
    }
    return part.turn;
}

void ProceduralRig::apply(const RigPose& pose) {
    const Transform::Batch oneChange;
    for (size_t i = 0; i < partCount_; ++i) {
        BoundPart& part = parts_[i];
        // Must come before the transform is used: that raw pointer is valid only while the object
        // lives.
        if (!part.object) continue;
        const BonePose& bone = pose[part.bone];
        part.transform->setLocalPositionAndUnitRotation(part.restPosition + bone.offset,
                                                        turnFor(part, bone.eulerDegrees));
    }
}

// The parts lie apart in memory: their loads start here and overlap while the pose is worked
// out, instead of coming one after another as it is applied.
void ProceduralRig::prefetchParts() const {
    for (size_t i = 0; i < partCount_; ++i) {
        parts_[i].object.prefetch();
        // A prefetch does not fault on a stale pointer, so the object is not checked here; a real
        // read would need it.
        __builtin_prefetch(parts_[i].transform);
    }
}

void ProceduralRig::advance(float deltaSeconds) {
    prefetchParts();
    Animator* source = findAnimator();
    // A switched-off controller leaves the body frozen in its last pose.
    if (source && !source->isActiveAndEnabled()) return;
    // Only the phases follow the Animator's speed. Ground speed is measured with the plain time,
    // as the body really moves.
    const float step =
        std::max(deltaSeconds, 0.0f) * (source ? std::max(source->speed, 0.0f) : 1.0f);
    measureSpeed(deltaSeconds);

    const RigMotion motion = source ? motionForState(source->currentStateName()) : RigMotion::Idle;
    const float stride = strideFrequency(kind, motion) * gaitScale(motion);
    // The phase is accumulated, so a change of stride rate alters its pace without making the legs
    // jump.
    gaitPhase_ = std::fmod(gaitPhase_ + TwoPi * stride * step, TwoPi);
    breathPhase_ = std::fmod(breathPhase_ + TwoPi * BreathsPerSecond * step, BreathWrap);

    if (!source) {
        apply(computePose(kind, inputFor(motion, 0.0f, 0.0f)));
        return;
    }
    RigPose pose =
        computePose(kind, inputFor(motion, source->stateSeconds(), source->normalizedTime()));
    if (source->inTransition()) {
        const std::string& leaving = source->previousStateName();
        const AnimState* left = source->controller().findState(leaving);
        const float seconds = source->previousStateSeconds();
        // Both poses share the current gait phase, so the legs stay in step while a walk fades
        // into a run.
        const PoseInput from =
            inputFor(motionForState(leaving), seconds, left ? seconds / left->lengthSeconds : 0.0f);
        pose = blendPoses(computePose(kind, from), pose, source->fadeWeight());
    }
    apply(pose);
}

int ProceduralRig::framesPerPose() const {
    const float distance = viewDistanceOf(world(), transform().position());
    return distance < FullDetailDistance ? 1 : distance < HalfDetailDistance ? 2 : 4;
}

void ProceduralRig::lateUpdate() {
    unposedSeconds_ += world().clock.deltaTime;
    if (stagger_ < 0) { // from where it stands, so a scene plays the same each time
        const Vec3 at = transform().position();
        // The result is 0 to 3, as the unsigned sum below needs. At x 2.5 and z -7.2 the floors
        // add up to -6, giving 2.
        stagger_ = static_cast<int>(std::abs(std::floor(at.x) + std::floor(at.z))) % 4;
    }
    const auto every = static_cast<std::uint64_t>(framesPerPose());
    // With a stagger of 3 and every 4th frame, the body poses on frames 1, 5, 9 and so on.
    if ((world().clock.frameCount + static_cast<std::uint64_t>(stagger_)) % every != 0) return;
    // The whole time since the last pose goes in, matching the distance moved since then, so the
    // measured speed stays right at any rate.
    advance(unposedSeconds_);
    unposedSeconds_ = 0.0f;
}

} // namespace rl
