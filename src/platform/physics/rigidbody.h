#pragma once
// A rigid body: gives its object and the colliders below it mass, velocity and response to
// forces, gravity and contacts.

#include <optional>

#include "platform/engine/enum_names.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"

class btRigidBody;

namespace sc {

/// How a force passed to AddForce and its kin is meant.
enum class ForceMode {
    Force,           ///< newtons, applied over the next step
    Acceleration,    ///< m/s^2 over the next step, whatever the mass
    Impulse,         ///< newton seconds, at once
    VelocityChange,  ///< m/s, at once, whatever the mass
};

/// Freeze bits as the game's data stores them; `constraints` is a set of these ORed together.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
SC_ENUM_NAMES(CollisionDetectionMode, Discrete, Continuous, ContinuousDynamic,
              ContinuousSpeculative)
SC_ENUM_NAMES(RigidbodyInterpolation, None, Interpolate, Extrapolate)

/// Rigid body on a game object. Its colliders are those on its object and on children that have
/// no Rigidbody of their own, joined into one shape. Dynamic bodies are moved by the physics
/// step, which writes their pose to the transform; kinematic ones follow their transform (or
/// MovePosition) and push dynamic bodies aside. Simulated while enabled and active.
/// Velocities and forces need the body to be simulated: on an inactive object they do nothing.
class Rigidbody final : public Component, public TransformListener {
public:
    /// Kilograms; 1 by default.
    float mass() const { return mass_; }
    void SetMass(float kg);
    /// Linear drag, 1/s: each step the velocity is multiplied by 1 / (1 + drag * dt).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular drag, 1/s, applied to the angular velocity the same way; 0.05 by default.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    /// RigidbodyConstraints bits: frozen axes of position and rotation (world axes).
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    /// Most angular speed the body may reach, rad/s; 7 by default.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    /// How the body is drawn between fixed steps: Interpolate (the default) shows it part-way
    /// between its last two step poses; None shows the last step's pose. Extrapolate is taken
    /// as Interpolate. The simulation is the same either way.
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }

    /// Centre of mass in the object's frame, metres; from the colliders unless set.
    Vec3 centerOfMass() const;
    void SetCenterOfMass(Vec3 local);
    /// Goes back to the centre of mass the colliders give.
    void ResetCenterOfMass();
    Vec3 worldCenterOfMass() const;
    /// Principal moments of inertia about the centre of mass, kg m^2.
    Vec3 inertiaTensor() const;

    /// Metres per second, world space.
    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    /// Radians per second about the world axes.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);
    /// Velocity of a world point moving with the body, m/s.
    Vec3 GetPointVelocity(Vec3 worldPoint) const;
    /// Velocity of a point given in the object's frame, m/s.
    Vec3 GetRelativePointVelocity(Vec3 localPoint) const;

    /// Pose of the object as the body has it, world space.
    Vec3 position() const;
    Quat rotation() const;
    /// Teleports the body (through its transform).
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    /// Kinematic: moves there during the next step, with the velocity that takes. Dynamic:
    /// teleports.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// As AddForce, with the force given in the object's frame.
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Torque in N m (or the mode's unit), world axes.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// A force applied at a world point: it also turns the body.
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `position` with `force` (newtons, or the mode's unit) falling
    /// off linearly to nothing at `radius` metres from the centre of mass (no fall-off for a
    /// radius of 0). A non-zero `upwardsModifier` lowers the centre by that many metres for the
    /// direction only, which lifts the body.
    void AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// Puts the body to sleep (velocities zero) until something wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged(Transform& transform) override;
    void OnLayerChanged(Transform& transform) override;

    static void Describe(Fields<Rigidbody>& f) {
        f.add("mass", &Rigidbody::mass_)
            .add("drag", &Rigidbody::drag_)
            .add("angularDrag", &Rigidbody::angularDrag_)
            .add("useGravity", &Rigidbody::useGravity_)
            .add("isKinematic", &Rigidbody::isKinematic_)
            .add("constraints", &Rigidbody::constraints_)
            .add("maxAngularVelocity", &Rigidbody::maxAngularVelocity_)
            .add("collisionDetectionMode", &Rigidbody::detection_)
            .add("interpolation", &Rigidbody::interpolation_);
    }

private:
    friend class PhysicsWorld;
    btRigidBody* Live() const;
    void CheckFields();     // game data sets the fields directly: made safe when the body is built
    void Rebuild();         // shape, frame or motion type changed
    void SettingsChanged(); // mass, gravity, constraints or detection changed
    Vec3 Filter(Vec3 v, bool angular) const;

    int slot_ = -1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = kFreezeNone;
    float maxAngularVelocity_ = 7;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::Interpolate;
    std::optional<Vec3> centerOfMass_;
};

}  // namespace sc
