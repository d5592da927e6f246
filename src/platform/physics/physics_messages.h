#pragma once
// Delivers the physics callbacks to the components that should hear them. Physics-internal.

#include "platform/physics/collision.h"

namespace sc {

class Collider;
class FixedJoint;

/// Each message goes to every active, enabled component of the collider's object and, when the
/// collider belongs to a rigidbody on another object, of that rigidbody's object. A component
/// that a callback disables or destroys hears nothing more; one that a callback adds waits for
/// the next message. A message whose collider was destroyed by an earlier callback is dropped.
class PhysicsMessages {
public:
    /// OnTriggerEnter / OnTriggerExit to the side of `self`, about `other`.
    static void Trigger(Collider& self, Collider& other, bool enter);
    /// OnCollisionEnter / OnCollisionExit to the side of `self`.
    static void Collision(Collider& self, const sc::Collision& collision, bool enter);
    /// OnJointBreak to the components of the joint's object.
    static void JointBreak(FixedJoint& joint, float force);
};

}  // namespace sc
