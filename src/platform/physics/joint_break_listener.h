#pragma once
// The hook a component implements to hear that a joint on its object broke.

namespace sc {

/// Implemented by components that want OnJointBreak. Called on the main thread after the
/// physics step in which a joint on the same object exceeded its break force or torque; the
/// joint is destroyed at the end of that frame.
class JointBreakListener {
public:
    virtual ~JointBreakListener() = default;
    /// `breakForce`: the force, in newtons, the joint carried when it broke.
    virtual void OnJointBreak(float breakForce) = 0;
};

}  // namespace sc
