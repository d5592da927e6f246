#pragma once
// A joint that holds its rigidbody fixed to another body, or to the world.

#include <limits>

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"

namespace sc {

class Rigidbody;

/// Fixed joint on an object with a Rigidbody: holds it where it was, relative to `connectedBody`
/// (or to the world when none), when the joint was made. When the force or torque it carries
/// exceeds the break values, it breaks: components of its object that implement
/// JointBreakListener hear OnJointBreak, and the joint is destroyed at the end of the frame.
class FixedJoint final : public Component {
public:
    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    /// The body to hold to; null holds to the world. Remakes the joint at the current poses.
    void SetConnectedBody(Rigidbody* body);
    /// Newtons; infinite (unbreakable) by default.
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float newtons);
    /// Newton metres; infinite by default.
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float newtonMetres);
    /// Force the joint carried in the last step, newtons (on this object's body).
    Vec3 currentForce() const;
    /// Torque the joint carried in the last step, N m.
    Vec3 currentTorque() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<FixedJoint>& f) {
        f.add("connectedBody", &FixedJoint::connectedBody_)
            .add("breakForce", &FixedJoint::breakForce_)
            .add("breakTorque", &FixedJoint::breakTorque_);
    }

private:
    friend class PhysicsWorld;
    void Changed();

    int slot_ = -1;
    Ref<Rigidbody> connectedBody_;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
};

}  // namespace sc
