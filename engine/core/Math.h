#pragma once
// Vector maths on glm with the scene's left-handed convention: x right, y up, z forward.
// Rotations follow the left-hand rule: +90 degrees about y turns forward (+z) into right (+x);
// a positive rotation about x pitches forward downwards. Euler angles are degrees, applied
// z first, then x, then y.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace rl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;
constexpr float Epsilon = 1e-5f;

inline const Vec3 Forward{0, 0, 1};
inline const Vec3 Right{1, 0, 0};
inline const Vec3 Up{0, 1, 0};

Quat euler(const Vec3& degrees);
inline Quat euler(float x, float y, float z) {
    return euler(Vec3(x, y, z));
}
Vec3 eulerAngles(const Quat& q); // each in [0, 360)
Quat angleAxis(float degrees, const Vec3& axis);
Quat lookRotation(const Vec3& forward, const Vec3& up = Up);
Quat fromToRotation(const Vec3& from, const Vec3& to);
Quat slerp(const Quat& a, const Quat& b, float t); // t clamped to [0, 1]
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float angle(const Quat& a, const Quat& b);     // degrees
float angle(const Vec3& from, const Vec3& to); // degrees, [0, 180]
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

float clamp01(float v);
float lerp(float a, float b, float t); // t clamped to [0, 1]
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float repeat(float t, float length);
float deltaAngle(float current, float target); // shortest difference in (-180, 180]
float lerpAngle(float a, float b, float t);
float moveTowardsAngle(float current, float target, float maxDelta);
// Critically damped spring toward target; velocity is carried by the caller between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = 1e30f);
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed = 1e30f);

float distance(const Vec3& a, const Vec3& b);
Vec3 normalizeSafe(const Vec3& v); // zero stays zero
Vec3 projectOnPlane(const Vec3& v, const Vec3& normal);

// Translation, rotation and scale in one matrix (column vectors).
Mat4 trs(const Vec3& position, const Quat& rotation, const Vec3& scale);

} // namespace math
} // namespace rl
