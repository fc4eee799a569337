/*
 * Moves an upright capsule by sweeping it, not by simulating it. move() first asks whether a
 * remembered rest still holds; otherwise sweepMove pushes the capsule out of overlaps and runs
 * attempt, which goes up, across through slide, and down. The sweeping methods are const and work
 * on capsule centres; only move() writes the result to the transform, the simulation, the flags
 * and the velocity. The flags carry over: whether the last move ended on ground decides if the
 * next may step up or snap down.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Drawing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/bullet/CapsuleSweeper.h"
#include "engine/physics/bullet/ColliderShape.h"
#include "engine/physics/bullet/Simulation.h"

namespace rl {
namespace {

// Shorter motion counts as none: it ends a slide, earns no step up and still lets the capsule
// rest.
constexpr float MinMove = 1e-5f;
// Bounds the work in tight spots; motion left after the last pass is dropped.
constexpr int MaxSlides = 4;
constexpr float CeilingFacing = -0.7f; // a surface facing further down than this is overhead
// Round a resting capsule's bounds: beyond the probes' nudges off its surface.
constexpr float RestMargin = 0.1f;

} // namespace

// The outcome of one trial, kept apart from the controller so that a refused step can be thrown
// away and tried again.
struct CharacterController::Attempt {
    Vec3 position;
    CollisionFlags flags = CollisionFlags::None;
    bool stepRefused = false; // the step up ended where it may not stand
    bool recovered = false;   // pushed out of an overlap before moving
};

// Everything of the capsule a move's result depends on, besides what it meets.
struct CharacterController::RestKey {
    Vec3 start;
    Vec3 motion;
    CollisionFlags flags;
    float stepOffset, slopeLimit, skinWidth, height, radius;
    Vec3 center, scale;
    // Compared by address only, never read through this pointer.
    const physics::ColliderShape* shape;
    Vec3 lo, hi; // what its sweeps and probes can reach
    // Exact, floats included: the slightest difference means sweeping again.
    bool operator==(const RestKey& other) const = default;
};

// A remembered answer: the key is the question, the flags the result, and the footprint the
// surroundings it held for.
struct CharacterController::Rest {
    RestKey key;
    CollisionFlags flags;
    physics::Footprint footprint;
};

// Defaulted here, where Rest is complete, because the unique_ptr to it must be able to delete it.
CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

void CharacterController::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CharacterController::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

bool CharacterController::setHeight(float height) {
    // Written as a negation so that NaN is refused too.
    if (!(height > 0.0f)) {
        Log::error("CharacterController on \"" + gameObject().path() +
                   "\": height must be positive, got " + std::to_string(height));
        return false;
    }
    // Checked before anything changes, so a refusal leaves the capsule as it was. Shrinking needs
    // no room.
    if (height > height_ && !canStandUp(height)) return false;
    // Going from height 2 to 1 moves the centre from 1 to 0.5, and the bottom stays at 0.
    center_.y += (height - height_) * 0.5f; // the bottom stays where it is
    height_ = height;
    shapeChanged();
    return true;
}

std::unique_ptr<physics::ColliderShape> CharacterController::buildShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    return physics::makeCapsuleShape(radius_ * std::max(s.x, s.z), height_ * s.y, CapsuleAxis::Y,
                                     center_);
}

// Forgets the ground as well, so the first move after enabling again neither steps up nor snaps
// down.
void CharacterController::onDisable() {
    Collider::onDisable();
    flags_ = CollisionFlags::None;
    velocity_ = Vec3(0.0f);
    rest_.reset();
}

Vec3 CharacterController::capsuleCenter() const {
    return transform().transformPoint(center_);
}

bool CharacterController::isWalkable(const Vec3& normal) const {
    // Expects a unit normal. At 45 degrees the bound is about 0.707; the small tolerance keeps
    // rounding from refusing a slope right at the limit.
    return normal.y >= std::cos(slopeLimit * math::Deg2Rad) - 1e-4f;
}

bool CharacterController::canStandUp(float height) const {
    // The bottom stays put, so the top rises by the whole growth and sweeping the present capsule
    // up by that much covers the new space. From 1 to 2 at scale 1 it sweeps 1 plus the skin.
    // Without a body there is nothing to sweep, and the answer is true.
    const float growth = (height - height_) * std::abs(transform().lossyScale().y);
    if (growth <= 0.0f || !slot_ || !slot_->body) return true;
    const physics::CapsuleSweeper sweeper(physics::simulationFor(world()), *slot_);
    return !sweeper.sweep(capsuleCenter(), math::Up * (growth + skinWidth));
}

CollisionFlags CharacterController::move(const Vec3& motion) {
    if (!slot_ || !slot_->body) {
        Log::warning("CharacterController on \"" + gameObject().path() +
                     "\" cannot move while inactive or disabled");
        return CollisionFlags::None;
    }
    physics::Simulation& simulation = physics::simulationFor(world());
    const physics::CapsuleSweeper sweeper(simulation, *slot_);
    const Vec3 start = capsuleCenter();
    // isGrounded still tells of the previous move here, as flags_ is not replaced until the end.
    const bool resting = nothingDraws(world()) && isGrounded() && motion.y <= 0.0f &&
                         glm::length(Vec3(motion.x, 0.0f, motion.z)) <= MinMove;
    const RestKey key = restKey(start, motion);
    Attempt result{start};
    if (resting && staysAtRest(sweeper, key)) {
        result.flags = rest_->flags;
    } else {
        result = sweepMove(sweeper, start, motion);
        // One rest is kept at most, and any move that sweeps discards it. A new one is stored only
        // if the capsule ended exactly where it began; this can hold because attempt clamps a
        // travel shorter than the skin to zero.
        rest_.reset();
        if (resting && !result.recovered && result.position == start &&
            hasFlag(result.flags, CollisionFlags::Below))
            rememberRest(sweeper, key, result.flags);
    }

    const Vec3 moved = result.position - start;
    // The transform's origin is not the capsule's centre, so it is shifted by the displacement,
    // while the simulation gets the centre itself.
    transform().setPosition(transform().position() + moved);
    simulation.placeCharacter(*slot_, result.position);
    flags_ = result.flags;
    const float dt = world().clock.deltaTime;
    // A clock standing still gives zero velocity instead of a division by zero.
    velocity_ = dt > 0.0f ? moved / dt : Vec3(0.0f);
    return flags_;
}

CharacterController::Attempt CharacterController::sweepMove(const physics::CapsuleSweeper& sweeper,
                                                            const Vec3& start,
                                                            const Vec3& motion) const {
    const Vec3 from = sweeper.depenetrate(start);
    Attempt result = attempt(sweeper, from, motion, true);
    // The retry starts from the same freed position and without the step. It raises nothing, so it
    // cannot be refused again.
    if (result.stepRefused) result = attempt(sweeper, from, motion, false);
    result.recovered = from != start;
    return result;
}

// The bounds hold the capsule at the start, swept down by the fall and the ground snap.
CharacterController::RestKey CharacterController::restKey(const Vec3& start,
                                                          const Vec3& motion) const {
    const Vec3 scale = transform().lossyScale();
    const Vec3 s = glm::abs(scale);
    // With the defaults at scale 1 and a fall of 0.2, the box reaches 0.6 sideways, 1.1 up and 1.1
    // + 0.2 + 0.3 + 0.02 = 1.62 down.
    const float across = radius_ * std::max(s.x, s.z) + RestMargin;
    const float half = std::max(0.5f * height_ * s.y, across) + RestMargin;
    const float below =
        half + std::max(-motion.y, 0.0f) + std::max(stepOffset, 0.0f) + std::max(skinWidth, 0.0f);
    return {start,
            motion,
            flags_,
            stepOffset,
            slopeLimit,
            skinWidth,
            height_,
            radius_,
            center_,
            scale,
            slot_->shape.get(),
            start - Vec3(across, below, across),
            start + Vec3(across, half, across)};
}

bool CharacterController::staysAtRest(const physics::CapsuleSweeper& sweeper,
                                      const RestKey& key) const {
    // The footprint is taken only after the key matches. If none can be taken, the comparison
    // fails and the move is swept.
    return rest_ && rest_->key == key && sweeper.footprint(key.lo, key.hi) == rest_->footprint;
}

void CharacterController::rememberRest(const physics::CapsuleSweeper& sweeper, const RestKey& key,
                                       CollisionFlags flags) {
    if (auto footprint = sweeper.footprint(key.lo, key.hi))
        rest_ = std::make_unique<Rest>(Rest{key, flags, std::move(*footprint)});
}

// Up by the jump and the step, across with sliding, then down by the step, the fall and, when
// walking on ground, far enough to follow it down.
CharacterController::Attempt CharacterController::attempt(const physics::CapsuleSweeper& sweeper,
                                                          const Vec3& from, const Vec3& motion,
                                                          bool allowStep) const {
    Attempt out{from};
    const Vec3 horizontal(motion.x, 0.0f, motion.z);
    const float rise = std::max(motion.y, 0.0f);
    const float fall = std::max(-motion.y, 0.0f);
    // Upward motion switches off both the step and the snap, or a jump would be pulled back to the
    // ground.
    const bool onGround = isGrounded() && motion.y <= 0.0f;
    // Anything touched above this is a wall, however its edge is rounded.
    const float stepTop =
        from.y - 0.5f * height_ * std::abs(transform().lossyScale().y) + stepOffset;
    const float step =
        allowStep && onGround && glm::length(horizontal) > MinMove ? stepOffset : 0.0f;

    float raised = 0.0f; // the part of the rise that was the step
    if (const float up = rise + step; up > 0.0f) {
        float climbed = up;
        // Sweeps look one skin further than the motion and stop one skin short of the hit. A
        // ceiling 0.25 away with skin 0.02 allows 0.23.
        if (const auto hit = sweeper.sweep(out.position, math::Up * (up + skinWidth))) {
            climbed = std::clamp(hit->distance - skinWidth, 0.0f, up);
            // A ceiling that merely cuts the step short is not reported.
            if (rise > 0.0f) out.flags |= CollisionFlags::Above;
        }
        out.position.y += climbed;
        raised = std::max(climbed - rise, 0.0f);
    }

    out.position = slide(sweeper, out.position, horizontal, out.flags, stepTop, true);

    const float drop = raised + fall;
    // Raised 0.3 with a fall of 0.1 makes a drop of 0.4 and a reach of 0.7. The extra 0.3 only
    // looks for ground to follow; if nothing is hit, just the drop is applied, so walking off a
    // ledge starts a fall and not a jump downwards.
    const float reach = drop + (onGround ? stepOffset : 0.0f);
    const auto hit = sweeper.sweep(out.position, -math::Up * (reach + skinWidth));
    if (!hit) {
        out.position.y -= drop;
        return out;
    }
    const float travel = std::clamp(hit->distance - skinWidth, 0.0f, reach);
    // Resting on a rounded edge counts only if the edge is low enough to step onto.
    const bool supported =
        hit->point.y <= stepTop && isWalkable(sweeper.supportNormal(*hit, out.position));
    if (supported) {
        out.position.y -= travel;
        out.flags |= CollisionFlags::Below;
    } else if (raised > 0.0f) {
        // The position is left unfinished, since sweepMove discards this attempt.
        out.stepRefused = true;
    } else if (travel >= drop) {
        out.position.y -= drop; // steep ground within snapping reach only: don't cling to it
    } else {
        out.position.y -= travel; // on a steep slope: slide down it
        out.flags |= CollisionFlags::Sides;
        // The rest of the drop is turned along the slope. Flattening is off because the normal's
        // tilt is what leads it downhill. Below stays unset, so the next move does not count as
        // grounded.
        out.position = slide(sweeper, out.position, -math::Up * (drop - travel), out.flags,
                             std::numeric_limits<float>::infinity(), false);
    }
    return out;
}

// Goes as far as the first contact, takes out the part of the remaining motion that points into
// the surface, and repeats. A walkable surface below stepTop keeps its tilted normal, so level
// motion is led up a ramp.
Vec3 CharacterController::slide(const physics::CapsuleSweeper& sweeper, Vec3 position, Vec3 motion,
                                CollisionFlags& flags, float stepTop, bool flattenWalls) const {
    const Vec3 intended = motion;
    for (int i = 0; i < MaxSlides; ++i) {
        const float length = glm::length(motion);
        if (length < MinMove) break;
        const Vec3 direction = motion / length;
        const auto hit = sweeper.sweep(position, direction * (length + skinWidth));
        if (!hit) {
            position += motion;
            break;
        }
        const float travel = std::clamp(hit->distance - skinWidth, 0.0f, length);
        position += direction * travel;

        Vec3 normal = hit->normal;
        if (!isWalkable(normal) || hit->point.y > stepTop) {
            flags |= normal.y < CeilingFacing ? CollisionFlags::Above : CollisionFlags::Sides;
            // A wall or steep slope only turns a walk, never lifts it.
            const Vec3 level(normal.x, 0.0f, normal.z);
            // A nearly vertical normal has no usable level part to normalize and is kept as it is.
            if (flattenWalls && glm::length(level) > 1e-4f) normal = glm::normalize(level);
        }
        const Vec3 rest = direction * (length - travel);
        // With (0.6, 0, 0) left and normal (-0.8, 0, 0.6), the dot product is -0.48 and (0.216, 0,
        // 0.288) remains, along the wall.
        motion = rest - normal * glm::dot(rest, normal);
        // Compared with the first direction, not the last, so that several walls together cannot
        // turn the capsule back.
        if (glm::dot(motion, intended) <= 0.0f) break; // into a corner
    }
    return position;
}

} // namespace rl
