#pragma once
// The player's upright capsule. move() sweeps it through the world: it slides along walls,
// climbs steps up to stepOffset, refuses slopes steeper than slopeLimit and, while grounded,
// follows the ground down small steps and slopes. It collides with colliders per the layer
// matrix, passes through triggers (which still see it enter, stay and exit) and never collides
// with colliders on its own object or children.
//
// It does not own gravity or jumping: a walker adds them to the motion it passes (see
// CharacterMotor). The transform's origin is its feet by default: center (0, 1, 0), height 2.
//
// When nothing draws, a move that left a grounded capsule where it was, without any sideways or
// upward motion, is remembered with what its sweeps could have met; the same move asked again
// from the same place gives the remembered result without sweeping, as long as all of that
// stands as it stood (see physics::Footprint).
#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"

namespace rl {

namespace physics {
class CapsuleSweeper;
}

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(std::uint8_t(a) | std::uint8_t(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool hasFlag(CollisionFlags set, CollisionFlags flag) {
    return (std::uint8_t(set) & std::uint8_t(flag)) != 0;
}

class CharacterController : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    float stepOffset = 0.3f;
    float slopeLimit = 45.0f; // degrees from level
    float skinWidth = 0.02f;  // gap kept to what it touches

    float height() const { return height_; }
    // Keeps the bottom of the capsule in place. Refuses (false) to grow into a ceiling.
    bool setHeight(float height);
    float radius() const { return radius_; }
    void setRadius(float radius);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

    // Moves by `motion` (world metres) as far as the world lets it.
    CollisionFlags move(const Vec3& motion);
    CollisionFlags collisionFlags() const { return flags_; }
    bool isGrounded() const { return hasFlag(flags_, CollisionFlags::Below); }
    // The last move's displacement over the frame (or fixed) time.
    Vec3 velocity() const { return velocity_; }
    // True when nothing blocks growing to `height` from where the capsule stands.
    bool canStandUp(float height) const;

    void onDisable() override;

private:
    struct Attempt;
    struct RestKey;
    struct Rest;

    std::unique_ptr<physics::ColliderShape> buildShape(const Vec3& scale) const override;
    bool isCharacter() const override { return true; }

    Vec3 capsuleCenter() const;
    Attempt sweepMove(const physics::CapsuleSweeper& sweeper, const Vec3& start,
                      const Vec3& motion) const;
    RestKey restKey(const Vec3& start, const Vec3& motion) const;
    bool staysAtRest(const physics::CapsuleSweeper& sweeper, const RestKey& key) const;
    void rememberRest(const physics::CapsuleSweeper& sweeper, const RestKey& key,
                      CollisionFlags flags);
    Attempt attempt(const physics::CapsuleSweeper& sweeper, const Vec3& from, const Vec3& motion,
                    bool allowStep) const;
    Vec3 slide(const physics::CapsuleSweeper& sweeper, Vec3 position, Vec3 motion,
               CollisionFlags& flags, float stepTop, bool flattenWalls) const;
    bool isWalkable(const Vec3& normal) const;

    float height_ = 2.0f;
    float radius_ = 0.5f;
    Vec3 center_{0.0f, 1.0f, 0.0f};
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{0.0f};
    std::unique_ptr<Rest> rest_; // the last move, when it can be reused
};

} // namespace rl
