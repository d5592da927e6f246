#pragma once
// The result of a ray or sphere cast.

#include "platform/engine/game_object.h"

namespace sc {

class Collider;
class Rigidbody;

/// Where a cast hit. Handles read null once the object hit has been destroyed.
struct RaycastHit {
    Vec3 point{0};         ///< world point on the surface hit, metres
    Vec3 normal{0};        ///< unit surface normal at the point
    float distance = 0;    ///< metres from the origin: for a sphere cast, how far its centre moved
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  ///< the collider's rigidbody, null for a static collider
    Ref<Transform> transform;  ///< the rigidbody's transform, or the collider's without one
};

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace sc
