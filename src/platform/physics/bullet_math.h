#pragma once
// Conversions between the engine's glm types and Bullet's. Physics-internal: includes Bullet.

#include <cmath>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/transform.h"

// The float build of Bullet is the one Debian ships; a double build would silently mismatch.
static_assert(sizeof(btScalar) == 4, "StuntCar links the single-precision Bullet libraries");

namespace sc {

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(Vec3 position, Quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

/// World pose of a transform, without its scale.
inline btTransform PoseOf(const Transform& transform) {
    return ToBt(transform.position(), transform.rotation());
}

}  // namespace sc

namespace sc {

inline bool IsFinite(float f) { return std::isfinite(f); }
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
/// A quaternion that can be normalised into a rotation: finite and not zero.
inline bool IsRotation(Quat q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           (q.w != 0 || q.x != 0 || q.y != 0 || q.z != 0);
}

}  // namespace sc
