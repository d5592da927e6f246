#pragma once
// What the physics world keeps for each collider, rigidbody and joint that takes part.
// Physics-internal.

#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btMotionState.h>

#include "platform/physics/body_shape.h"
#include "platform/physics/collider_shape.h"

namespace sc {

class Collider;
class Rigidbody;
class FixedJoint;

/// What a Bullet collision object stands for: its user index holds the kind, its second user
/// index the slot of the record, and its third the layer bits queries filter on.
enum class ObjectKind : int { Body = 1, Collider = 2 };

struct ColliderRecord {
    Collider* component = nullptr;  ///< null once the collider has left
    bool leaving = false;           ///< disabled or destroyed: taken out at the next sync
    bool pending = false;           ///< placement or shape to redo at the next sync
    bool moved = false;             ///< in the moved list
    int owner = -1;                 ///< slot of the body whose shape or trigger list holds it
    bool inCompound = false;        ///< part of the owner's shape (else standalone or nothing)
    bool trigger = false;           ///< built as a trigger
    int layer = 0;
    Vec3 builtScale{1};
    ColliderShape shape;
    /// Standalone collision object: a static solid collider, or any trigger.
    std::unique_ptr<btCollisionObject> object;
    /// For a part of a body: the collider object's pose in the body object's frame when the
    /// shape was built, composed from the local poses between them (see PoseInBody).
    btTransform poseInBody = btTransform::getIdentity();
};

/// Motion state of a kinematic body: Bullet reads the pose to move to at each step, and
/// derives the body's velocity from the motion.
class KinematicTarget final : public btMotionState {
public:
    btTransform target = btTransform::getIdentity();
    void getWorldTransform(btTransform& pose) const override { pose = target; }
    void setWorldTransform(const btTransform& /*pose*/) override {}
};

struct BodyRecord {
    Rigidbody* component = nullptr;  ///< null once the rigidbody has left
    bool leaving = false;
    bool rebuild = false;  ///< shape, mass or flags to redo at the next sync
    bool moved = false;    ///< in the moved list
    bool inWorld = false;
    bool scriptedMove = false;  ///< MovePosition / MoveRotation set the target this step
    bool writeBack = false;     ///< a kinematic body moved by script: copy its pose out
    bool hasStepStart = false;  ///< stepStart holds the pose the last step began from
    int layer = 0;
    BodyShape shape;
    std::vector<int> solids;    ///< collider slots, in the order of the shape's children
    std::vector<int> triggers;  ///< trigger collider slots that follow this body
    std::unique_ptr<btRigidBody> body;
    KinematicTarget kinematic;
    btTransform stepStart;      ///< object pose at the start of the last step, for drawing
};

struct JointRecord {
    FixedJoint* component = nullptr;
    bool leaving = false;
    bool pending = true;   ///< to (re)build at the next sync
    bool broken = false;
    int bodyA = -1;
    int bodyB = -1;  ///< -1: fixed to the world
    std::unique_ptr<btFixedConstraint> constraint;
    btJointFeedback feedback;
};

}  // namespace sc
