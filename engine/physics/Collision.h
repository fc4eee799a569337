#pragma once
// What a component's onCollisionEnter receives: the other side of a new contact.
#include <vector>

#include "engine/core/Math.h"

namespace rl {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};       // points from the other collider towards this one
    float separation = 0.0f; // negative while the two overlap
};

struct Collision {
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // the other collider's body, if it has one
    GameObject* gameObject = nullptr; // the other body's object, else the other collider's
    Vec3 relativeVelocity{0.0f};      // the other's velocity minus this one's, before the step
    std::vector<ContactPoint> contacts;
};

} // namespace rl
