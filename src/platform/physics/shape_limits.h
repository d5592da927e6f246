#pragma once
// Size limits every collider shape shares. Physics-internal.

#include <algorithm>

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

}  // namespace sc
