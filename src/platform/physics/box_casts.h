#pragma once
// Casts against one box, in the box's own frame, without Bullet's general convex machinery: the
// wheels' ground probes and the car's floor and roof rays meet boxes nearly always, and these
// cost a small fraction of Bullet's iterations. Physics-internal.

#include <optional>

#include <LinearMath/btVector3.h>

namespace sc {

/// Where a cast touches a box, in the box's frame.
struct BoxCastHit {
    float fraction = 0;  ///< of the way from start to end
    btVector3 normal;    ///< unit, out of the box
    btVector3 point;     ///< the point touched, on the box's surface
};

/// The ray from `from` to `to` against the box of half extents `half` centred at the origin,
/// exactly; nothing when it misses or starts inside the box.
std::optional<BoxCastHit> RayCastBox(const btVector3& from, const btVector3& to,
                                     const btVector3& half);

/// A sphere of `radius` moved from `from` to `to` against that box with its edges rounded by
/// `rounding` (Bullet's collision margin), the way Bullet's convex sweep moves it: by its gap
/// over its closing speed, again, until it is within a millimetre of the surface. So the car
/// meets the ground where it always has, only sooner. Nothing when it misses, moves away, or
/// already touches the box where it starts.
std::optional<BoxCastHit> SphereCastBox(const btVector3& from, const btVector3& to, float radius,
                                        const btVector3& half, float rounding);

}  // namespace sc
