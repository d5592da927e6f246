#pragma once
// Size limits every collider shape shares. Physics-internal.

#include <algorithm>
#include <string>

#include "platform/engine/log.h"
#include "platform/physics/bullet_math.h"

namespace sc {

/// Smallest half-size a shape gets, metres: degenerate sizes still give a valid shape.
constexpr float kMinShapeExtent = 0.001f;
/// Bullet's usual collision margin, metres.
constexpr float kDefaultMargin = 0.04f;
/// Margin of a convex hull, metres: it grows the hull outwards, so it is kept small.
constexpr float kHullMargin = 0.01f;

/// Margin for a convex shape whose smallest half-size is `minHalfExtent`: thin shapes get a
/// thinner margin so that it never swallows them.
inline float ConvexMargin(float minHalfExtent) {
    return std::min(kDefaultMargin, std::max(minHalfExtent * 0.25f, kMinShapeExtent * 0.5f));
}

/// A length read from game data (templates set fields directly): its magnitude, or `fallback`
/// with a log line naming `what` when it is not a number.
inline float CheckedLength(float value, float fallback, const std::string& what) {
    if (std::isfinite(value)) return std::abs(value);
    Log::Warning("{0} is not a number; using {1}", what, fallback);
    return fallback;
}
inline Vec3 CheckedLength(Vec3 value, Vec3 fallback, const std::string& what) {
    if (IsFinite(value)) return glm::abs(value);
    Log::Warning("{0} is not a number; using {1} {2} {3}", what, fallback.x, fallback.y, fallback.z);
    return fallback;
}
/// A collider centre read from game data, or the object's origin when it is not a number.
inline Vec3 CheckedCentre(Vec3 centre, const std::string& what) {
    if (IsFinite(centre)) return centre;
    Log::Warning("{0} is not a number; using the object's origin", what);
    return Vec3(0);
}

}  // namespace sc
