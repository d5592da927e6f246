#pragma once
// One wheel of the car: its own suspension, drive and contact work every physics step. A sphere
// cast finds the ground, the compression becomes a spring-and-damper force, the drive is added
// along the ground, and the sum is applied to the car's body at the contact point. It also lifts
// its end of the car for a wheelie, places and spins the visible wheel, and throws the visible
// wheel off when the car is wrecked.

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/engine/template.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/vehicle_layers.h"

namespace sc {

class Wheel final : public BaseComponent {
public:
    /// What one grounded step makes of the probe: inputs and the force it yields.
    struct Contact {
        Vec3 up{0, 1, 0};       ///< the wheel's up vector
        Vec3 offset{0};         ///< suspension_force_offset
        Vec3 normal{0, 1, 0};   ///< ground normal
        Vec3 wheelVelocity{0};  ///< contact point velocity in the wheel's axes, m/s
        float springLength = 0; ///< this step's clamped length, metres
        float lastLength = 0;   ///< the previous step's length, metres
        float motorTorque = 0;  ///< drive value
        bool pushUp = true;     ///< lift mode on (no drive)
        float bodyMass = 0;     ///< kilograms of the car's body; a quarter rests on this wheel
    };
    struct SuspensionResult {
        Vec3 force{0};        ///< Final_Force, newtons, x always 0
        bool bottomed = false;  ///< the spring sits at min_length
        float springForce = 0, damperForce = 0, springVelocity = 0;
    };

    float rest_length = 0.5f;   ///< metres, anchor to wheel centre at rest
    float spring_travel = 0.2f; ///< metres either side of rest
    float spring = 30000;       ///< stiffness
    float damper = 3000;        ///< damping factor
    float radius = 0.4f;        ///< metres; also the sphere-cast radius
    Ref<Transform> wheel_rig;   ///< pivot of the visible wheel
    Ref<Transform> wheel_mesh;  ///< the visible wheel model
    TemplateRef dummy_wheel_mesh;  ///< the loose wheel thrown off a wreck
    int detectionlayer = kWheelGroundLayers;  ///< layers that count as ground: never fail volumes
    bool align_steer_angle = false;  ///< visible wheel turned in world axes
    float min_length = 0;       ///< metres
    float max_length = 0;       ///< metres
    float spring_force = 0;
    float last_length = 0;      ///< metres
    float spring_velocity = 0;  ///< metres per second
    float damper_force = 0;
    Vec3 wheel_velocity{0};     ///< contact point velocity in the wheel's axes, m/s
    float wheelrot = 0;         ///< degrees of spin of the visible wheel
    float spring_length = 0;    ///< metres
    Vec3 suspension_force_offset{0};
    bool PushUp = true;         ///< lift mode: no drive while on
    Ref<Rigidbody> rgdbdy;      ///< the car's body
    Vec3 Final_Force{0};        ///< newtons applied at the contact point this step
    float pushup_multiplier = 0;  ///< lift, newtons per kilogram of the car
    Ref<Wheel> otherWheel;
    RaycastHit hit;             ///< the last ground probe
    OnPlayerRespawned* OnPlayerRespawnedEvent = nullptr;
    OnUserHitObstacle* OnUserHitObstacleEvent = nullptr;
    Ref<GameObject> Visual_Wheel_dummy;  ///< the loose wheel thrown off
    bool once = false;          ///< a loose wheel was thrown since the last respawn
    bool carHitWithSpring = false;

    float motor_torque = 0;     ///< drive value, written by the car each step
    bool grounded = false;      ///< the last probe found ground
    Vec3 up_force{0};           ///< newtons of lift this step

    /// The car's wheelie request for this step.
    void Push_Up(bool push, float multiplier, Wheel* otherwheel);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;

    /// The force of a grounded step (spring, damper, bottoming, halving, drive).
    static SuspensionResult Suspension(const Contact& c, float spring, float damper,
                                       float restLength, float minLength, float dt);

    /// The bottomed-out force `boosted` kept to what stops this wheel's quarter of the car in
    /// one step of `dt` seconds, and never below the plain spring force `plain`.
    static Vec3 BoundBottomOut(Vec3 boosted, Vec3 plain, const Contact& c, float dt);

    static void Describe(Fields<Wheel>& f);

private:
    // p and up: the wheel's world position and up vector this step.
    void Probe(Vec3 p, Vec3 up);
    void GroundedStep(Quat rotation, Vec3 up, float dt);
    void AirborneStep(float dt);
    void Lift(Vec3 p, Vec3 up);
    void PlaceVisibleWheel(Vec3 p, Vec3 up, Quat rotation, float dt);
    void FlyingWheels();
    void HandleRespawn();
    void HandleObstacle(PropType prop);
};

}  // namespace sc
