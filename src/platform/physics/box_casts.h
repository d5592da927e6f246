#pragma once
// Casts against one box, solved exactly in the box's own frame: the answers Bullet's general
// convex casts iterate towards, at a fraction of their cost. The wheels' ground probes and the
// car's floor and roof rays meet boxes nearly always. Physics-internal.

#include <optional>

#include <LinearMath/btVector3.h>

namespace sc {

/// Where a cast first touches a box, in the box's frame.
struct BoxCastHit {
    float fraction = 0;   ///< of the way from start to end
    btVector3 normal;     ///< unit, out of the box
    btVector3 point;      ///< the point touched, on the box's surface
};

/// A sphere of `radius` (0: a ray) moved from `from` to `to` against the box of half extents
/// `half` centred at the origin, whose edges are rounded by `rounding` metres as Bullet's
/// collision margin rounds them for sphere casts (0 for ray casts, which see sharp boxes).
/// Nothing when it misses, or when it already touches the box where it starts.
std::optional<BoxCastHit> CastAgainstBox(const btVector3& from, const btVector3& to, float radius,
                                         const btVector3& half, float rounding);

}  // namespace sc
