#pragma once
// Results and options of the physics queries.
#include "engine/core/Math.h"

namespace rl {

class Collider;
class Rigidbody;
class Transform;

// Whether queries see trigger colliders.
enum class TriggerMode { Ignore, Collide };

// Rays and casts longer than this are cut to it; an infinite distance means this.
constexpr float MaxQueryDistance = 1.0e4f;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's body, if it has one
    Transform* transform = nullptr; // the body's transform, else the collider's
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

} // namespace rl
