/*
 * Provides rotations, angles, interpolation and easing on top of glm, mostly as pure functions;
 * smoothDamp also updates the caller's velocity. Public angles are in degrees and are converted to
 * radians where glm or the standard library needs them. Degenerate input such as zero vectors or
 * parallel directions is mostly caught by small thresholds before a division or normalisation. The
 * angle variants reduce to the plain ones through deltaAngle, which picks the shorter way round.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace rl::math {

namespace {
// glm::angleAxis, without the sine and cosine of a zero half angle: they are the zero itself
// (its sign kept) and one, exactly. Most turns are about one or two axes of the three.
Quat turnAbout(float radians, const Vec3& axis) {
    const float half = radians * 0.5f;
    if (half == 0.0f) return Quat(1.0f, axis * half);
    return glm::angleAxis(radians, axis);
}
} // namespace

Quat euler(const Vec3& d) {
    const Quat qx = turnAbout(d.x * Deg2Rad, Right);
    const Quat qy = turnAbout(d.y * Deg2Rad, Up);
    const Quat qz = turnAbout(d.z * Deg2Rad, Forward);
    return qy * qx * qz;
}

static float wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // -90 becomes 270. A tiny negative angle plus 360 can round to 360 itself, so values this
    // close to a full turn become 0.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

// Inverse of euler(): R = Ry * Rx * Rz, so R[1][2] = -sin(x).
Vec3 eulerAngles(const Quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto R = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the sine slightly past 1, where asin gives NaN.
    const float sx = std::clamp(-R(1, 2), -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    // Within about 0.26 degrees of vertical, cos(x) nearly vanishes and with it both arguments of
    // each atan2 below.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else { // looking straight up or down: roll folds into yaw
        y = std::atan2(-R(2, 0), R(0, 0));
        z = 0.0f;
    }
    return {wrap360(x * Rad2Deg), wrap360(y * Rad2Deg), wrap360(z * Rad2Deg)};
}

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, normalizeSafe(axis));
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < Epsilon) return Quat(1, 0, 0, 0);
    const Vec3 z = forward / len;
    Vec3 x = glm::cross(up, z);
    // An up parallel to forward gives no side axis. World up replaces it unless forward is itself
    // near vertical, when world forward does.
    if (glm::length(x) < Epsilon) x = glm::cross(std::abs(z.y) < 0.9f ? Up : Forward, z);
    x = glm::normalize(x);
    // Recomputed from the other two axes, so the basis is orthogonal even when up was not
    // perpendicular to forward.
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = normalizeSafe(from), b = normalizeSafe(to);
    if (glm::length(a) < Epsilon || glm::length(b) < Epsilon) return Quat(1, 0, 0, 0);
    const float d = glm::dot(a, b);
    // Here both 1 + d and the cross product below approach zero and would leave no axis to
    // normalise.
    if (d < -1.0f + 1e-6f) { // opposite: half a turn about any perpendicular axis
        Vec3 axis = glm::cross(Right, a);
        if (glm::length(axis) < Epsilon) axis = glm::cross(Up, a);
        return glm::angleAxis(Pi, glm::normalize(axis));
    }
    const Vec3 c = glm::cross(a, b);
    // Normalising this gives the half angle without trigonometry: at 90 degrees d is 0 and the
    // cross product has length 1, so w becomes 0.707, the cosine of 45 degrees.
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, clamp01(t));
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float total = angle(from, to);
    if (total < Epsilon) return to;
    // With 90 degrees to go and a limit of 30, this moves a third of the way.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / total));
}

float angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. Differences below
    // about 0.16 degrees count as 0, which makes rotateTowards land on its target.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Rad2Deg;
}

float angle(const Vec3& from, const Vec3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Rad2Deg;
}

float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float a = angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * clamp01(t);
}
float inverseLerp(float a, float b, float v) {
    // Also works for a falling range: a = 10, b = 0, v = 2.5 gives 0.75.
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    // Returns the target itself, so callers can test for arrival with ==.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    if (dist <= maxDelta || dist < Epsilon) return target;
    return current + d / dist * maxDelta;
}

float repeat(float t, float length) {
    // floor keeps negative input in range: -30 with length 360 gives 330, where fmod would give
    // -30.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float deltaAngle(float current, float target) {
    // From 350 to 10 this is 20; from 10 to 350 it is 340, which becomes -20.
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // The result is not wrapped: 350 towards 10 by at most 15 gives 365.
    return moveTowards(current, current + d, maxDelta);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) by a polynomial: at x = 1 it is 1 / 2.715, or 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to the target limits the speed; the overshoot test below still needs
    // the unclamped target.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the output has passed the target from the side where current started; it then
    // stops there, at rest.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) { // overshoot
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
    // The target is restated next to current: from 350 to 10 the spring heads for 370.
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime,
                      deltaTime, maxSpeed);
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed) {
    Vec3 out;
    // Each axis is damped on its own, so maxSpeed limits each component and not the length of the
    // vector.
    for (int i = 0; i < 3; ++i)
        out[i] = smoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    return out;
}

float distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

Vec3 normalizeSafe(const Vec3& v) {
    const float len = glm::length(v);
    return len < 1e-12f ? Vec3(0) : v / len;
}

Vec3 projectOnPlane(const Vec3& v, const Vec3& normal) {
    const float sq = glm::dot(normal, normal);
    if (sq < 1e-12f) return v;
    // Dividing by the squared length lets the normal have any length: (1, 2, 0) with normal (0, 2,
    // 0) gives (1, 0, 0).
    return v - normal * (glm::dot(v, normal) / sq);
}

Mat4 trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the columns of the rotation equals rotation * scale, so a point is scaled along its
    // local axes before it is turned.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

} // namespace rl::math
