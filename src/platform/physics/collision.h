#pragma once
// What a contact callback is told about the collision.

#include <vector>

#include <glm/geometric.hpp>

#include "platform/engine/game_object.h"

namespace sc {

class Collider;
class Rigidbody;

/// One point where two colliders touch.
struct ContactPoint {
    Vec3 point{0};        ///< world position, metres
    Vec3 normal{0, 1, 0}; ///< unit normal pointing from the other collider towards this one
    float separation = 0; ///< metres; negative while the surfaces overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

/// A collision as seen by one of the two objects: everything here describes the other one.
/// Filled after the physics step and handed to OnCollisionEnter / OnCollisionExit.
struct Collision {
    Ref<Collider> collider;    ///< the other collider
    Ref<Rigidbody> rigidbody;  ///< the other collider's rigidbody, null for a static collider
    Ref<GameObject> gameObject;  ///< the other rigidbody's object, or the collider's without one
    Ref<Transform> transform;  ///< that object's transform
    Vec3 relativeVelocity{0};  ///< other's velocity minus this one's before the step, m/s
    Vec3 impulse{0};           ///< total impulse the solver applied at the contacts, N s
    std::vector<ContactPoint> contacts;  ///< empty on exit

    /// Relative speed of the two objects at impact, metres per second.
    float relativeSpeed() const { return glm::length(relativeVelocity); }
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace sc
