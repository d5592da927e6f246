#pragma once
// Makes the physics components nameable in scene and template data.

namespace sc {

/// Registers Rigidbody, the colliders and FixedJoint; safe to call more than once.
void RegisterPhysicsComponents();

}  // namespace sc
