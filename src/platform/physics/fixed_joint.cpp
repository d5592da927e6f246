/*
 * Registers a fixed joint with the physics world while it is enabled and reads back the load it
 * carries. A new connected body is reported to the world through the joint's slot, whereas new
 * break limits are only stored in the component.
 */
#include "platform/physics/fixed_joint.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace sc {

void FixedJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    Changed();
}

void FixedJoint::SetBreakForce(float newtons) {
    if (std::isnan(newtons)) {
        Log::Warning("FixedJoint: {0} ignores a break force that is not a number", name());
        return;
    }
    // Negative limits become zero, so -5 is stored as 0; infinity passes through and keeps the
    // joint unbreakable.
    breakForce_ = std::max(newtons, 0.0f);
}

void FixedJoint::SetBreakTorque(float newtonMetres) {
    if (std::isnan(newtonMetres)) {
        Log::Warning("FixedJoint: {0} ignores a break torque that is not a number", name());
        return;
    }
    breakTorque_ = std::max(newtonMetres, 0.0f);
}

Vec3 FixedJoint::currentForce() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    const JointRecord* r = world ? world->joint(slot_) : nullptr;
    // A record may exist without a constraint, for example while the joint waits for a body; the
    // result is then zero.
    return r && r->constraint ? ToVec3(r->feedback.m_appliedForceBodyA) : Vec3(0);
}

Vec3 FixedJoint::currentTorque() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    const JointRecord* r = world ? world->joint(slot_) : nullptr;
    return r && r->constraint ? ToVec3(r->feedback.m_appliedTorqueBodyA) : Vec3(0);
}

void FixedJoint::OnEnable() {
    if (!GetComponent<Rigidbody>())
        Log::Warning("FixedJoint: {0} has no Rigidbody to hold; the joint waits for one", name());
    slot_ = PhysicsWorld::Current().AddJoint(*this);
}

void FixedJoint::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveJoint(slot_);
    // Cleared with or without a world, so Changed() does nothing until the next enable.
    slot_ = -1;
}

void FixedJoint::Changed() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && slot_ >= 0) world->JointChanged(slot_);
}

}  // namespace sc
