/*
 * Overloads of toBt go to Bullet, while toVec3, toQuat and toPose come back.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's. Coordinates copy straight across.
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace rl::physics {

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 toVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Quat takes w first, btQuaternion takes it last.
inline Quat toQuat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool operator==(const Pose&) const = default;
};

inline btTransform toBt(const Pose& p) {
    return btTransform(toBt(p.rotation), toBt(p.position));
}
// Bullet stores rotation as a matrix, so a round trip may change the quaternion's sign or last
// digits and fail Pose's exact comparison.
inline Pose toPose(const btTransform& t) {
    return {toVec3(t.getOrigin()), toQuat(t.getRotation())};
}

} // namespace rl::physics
