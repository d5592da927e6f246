/*
 * Simulates one wheel's suspension and drive and moves its visible model. Each fixed step probes
 * for ground, computes either a grounded force or an airborne state, adds any requested lift,
 * places the model and finally handles wheels knocked loose. The order matters, since Lift uses
 * the force and the PushUp flag left by the ground step, and the model uses the new spring length.
 * Respawn and obstacle events only set flags and visibility, which the next step acts on.
 */
#include "vehicle/wheel.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "vehicle/car_controller.h"
#include "vehicle/collision_check.h"
#include "vehicle/gameplay_scene.h"

namespace sc {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kForceShare = 2.3f;   // the suspension force is spread over the wheels
constexpr float kWheels = 4;          // each carries a quarter of the car's mass
constexpr float kLooseWheelPush = 0.45f;  // newton seconds, sideways off the car

// Drops the sideways x part, so suspension and drive forces act only in the plane of height and
// travel.
Vec3 OnlyYZ(Vec3 v) { return Vec3(0, v.y, v.z); }

}  // namespace

// The request lasts until another call withdraws it or the spring bottoms out. While it holds, a
// spring that is not bottomed out gets no drive force.
void Wheel::Push_Up(bool push, float multiplier, Wheel* otherwheel) {
    PushUp = push;
    pushup_multiplier = multiplier;
    otherWheel = otherwheel;
}

void Wheel::OnEnable() {
    // Leaving before the subscriptions keeps wheels outside the gameplay scene from reacting to
    // game events.
    if (!InGameplayScene()) {
        SetEnabled(false);
        return;
    }
    if (OnPlayerRespawnedEvent) OnPlayerRespawnedEvent->AddListener(*this, &Wheel::HandleRespawn);
    if (OnUserHitObstacleEvent)
        OnUserHitObstacleEvent->AddListener(*this, &Wheel::HandleObstacle);
}

void Wheel::OnDisable() {
    if (OnPlayerRespawnedEvent)
        OnPlayerRespawnedEvent->RemoveListener(*this, &Wheel::HandleRespawn);
    if (OnUserHitObstacleEvent)
        OnUserHitObstacleEvent->RemoveListener(*this, &Wheel::HandleObstacle);
}

void Wheel::Start() {
    min_length = rest_length - spring_travel;
    // The extended side reaches 20% further: a rest length of 0.5 with a travel of 0.2 gives a
    // range of 0.3 to 0.84.
    max_length = (rest_length + spring_travel) * 1.2f;
    rgdbdy = gameObject().GetComponentInParent<Rigidbody>();
    if (!rgdbdy) Log::Warning("Wheel {0}: no rigid body above it, it pushes nothing", name());
    if (!wheel_rig) Log::Warning("Wheel {0}: no visible wheel pivot (wheel_rig)", name());
    if (!wheel_mesh) Log::Warning("Wheel {0}: no wheel model (wheel_mesh)", name());
    // A fixed correction: added to the wheel's up, it gives exactly world up in the starting pose.
    suspension_force_offset = Vec3(0, 1, 0) - transform().up();
    // Starts fully extended, so the first contact reads as compression.
    spring_length = max_length;
}

void Wheel::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    const Quat rotation = transform().rotation();
    const Vec3 up = rotation * Vec3(0, 1, 0);
    const Vec3 p = transform().position();
    Probe(p, up);
    if (hit.collider)
        GroundedStep(rotation, up, dt);
    else
        AirborneStep(dt);
    Lift(p, up);
    PlaceVisibleWheel(p, up, rotation, dt);
    FlyingWheels();
}

void Wheel::Probe(Vec3 p, Vec3 up) {
    // Cleared first, so a miss leaves no collider and FixedUpdate takes the airborne branch.
    hit = RaycastHit{};
    // The sphere starts one radius up along the suspension, which is why GroundedStep subtracts
    // the radius from the hit distance: a hit at 0.9 with radius 0.4 means a spring length of 0.5.
    Physics::SphereCast(p + up * radius, radius, -up, hit,
                        max_length + radius, detectionlayer, QueryTriggerInteraction::Ignore);
}

Wheel::SuspensionResult Wheel::Suspension(const Contact& c, float spring, float damper,
                                          float restLength, float minLength, float dt) {
    SuspensionResult r;
    // Positive when shorter than at rest, negative when longer: spring 100, rest 0.5 and length
    // 0.3 give 20, while length 0.6 gives -10.
    r.springForce = spring * (restLength - c.springLength);
    // Positive while the spring shortens, so the damper adds to the push on compression and
    // reduces it on rebound.
    r.springVelocity = dt > 0 ? (c.lastLength - c.springLength) / dt : 0;
    r.damperForce = r.springVelocity * damper;
    Vec3 m = OnlyYZ(c.up + c.offset) * (r.springForce + r.damperForce) / kForceShare;

    // The exact comparison works because GroundedStep clamps the length to this same minimum.
    r.bottomed = c.springLength == minLength;
    if (r.bottomed) {
        if (c.wheelVelocity.z < 0) {
            const Vec3 plain = m;
            // The factor is at least 5 and follows speed beyond that: 3 m/s gives 3.3, raised to
            // 5, while 10 m/s gives 11.
            m.y *= std::max(1.1f * std::abs(c.wheelVelocity.y), 5.0f);
            m.z *= std::max(1.1f * std::abs(c.wheelVelocity.z), 5.0f);
            m = BoundBottomOut(m, plain, c, dt);
        } else if (c.up.y * c.normal.z - c.up.z * c.normal.y > 0) {
            // Reached when the ground's normal leans toward +z from the wheel's up: up (0, 1, 0)
            // and normal (0, 0.8, 0.6) give 0.6, so the vertical part is quadrupled.
            m.y *= 4;
        }
    }
    // A rebounding spring pulls half as hard as a compressed one pushes.
    Vec3 t = m;
    if (t.y < 0) t.y *= 0.5f;
    if (t.z < 0) t.z *= 0.5f;

    Vec3 force = t;
    if (r.bottomed || !c.pushUp) {
        // On flat ground this direction is (0, 0, -1), so a negative motorTorque drives toward +z.
        const Vec3 along = OnlyYZ(glm::cross(c.normal, Vec3(1, 0, 0)));
        force = t + along * c.motorTorque;
    }
    r.force = OnlyYZ(force);
    return r;
}

// The boost on a bottomed-out spring stops the wheel from sinking into the ground. Unbounded it
// grows with the wheel's speed and throws the car back up faster than it came down; so it may
// take out at most the speed at which the wheel still closes on the ground, within this step.
Vec3 Wheel::BoundBottomOut(Vec3 boosted, Vec3 plain, const Contact& c, float dt) {
    const float closing = std::max(-c.wheelVelocity.y, 0.0f);  // m/s into the ground
    // The force that ends the closing speed in one step for a quarter of the mass: 1200 kg at 2
    // m/s with a 0.02 s step gives 300 * 2 / 0.02 = 30000 N.
    const float stopping = dt > 0 ? c.bodyMass / kWheels * closing / dt : 0;
    // The unboosted force is the floor, so the bound can cancel the boost but never weaken the
    // plain spring.
    const float limit = std::max(glm::length(plain), stopping);
    const float size = glm::length(boosted);
    return size > limit ? boosted * (limit / size) : boosted;
}

void Wheel::GroundedStep(Quat rotation, Vec3 up, float dt) {
    // Must be saved before spring_length is overwritten, or the spring velocity would always be 0.
    last_length = spring_length;
    grounded = true;
    spring_length = Mathf::Clamp(hit.distance - radius, min_length, max_length);

    Contact c;
    c.up = up;
    c.offset = suspension_force_offset;
    c.normal = hit.normal;
    const Vec3 contactVelocity =
        rgdbdy ? rgdbdy->GetPointVelocity(hit.point + up * radius) : Vec3(0);
    // Turned into the wheel's own axes, so y runs along the suspension and z along the rolling
    // direction.
    wheel_velocity = Inverse(rotation) * contactVelocity;
    c.wheelVelocity = wheel_velocity;
    c.springLength = spring_length;
    c.lastLength = last_length;
    c.motorTorque = motor_torque;
    c.pushUp = PushUp;
    c.bodyMass = rgdbdy ? rgdbdy->mass() : 0;
    const SuspensionResult r = Suspension(c, spring, damper, rest_length, min_length, dt);
    spring_force = r.springForce;
    spring_velocity = r.springVelocity;
    damper_force = r.damperForce;
    // Cleared before Lift runs, so a bottomed-out wheel gets no lift in this same step.
    if (r.bottomed) PushUp = false;
    Final_Force = r.force;
    if (rgdbdy) rgdbdy->AddForceAtPosition(Final_Force, hit.point);
}

void Wheel::AirborneStep(float dt) {
    Final_Force = Vec3(0);
    // Fades the speed gradually, 0.8% per 0.02 s step, so the visible wheel keeps spinning for a
    // while in the air.
    wheel_velocity = Lerp(wheel_velocity, Vec3(0), Mathf::Clamp01(dt / 2.5f));
    spring_length = max_length;
    grounded = false;
}

void Wheel::Lift(Vec3 p, Vec3 up) {
    if (!PushUp || !rgdbdy) {
        up_force = Vec3(0);
        return;
    }
    // Subtracting the suspension force makes the wheel's two forces add up to the requested lift,
    // whatever the spring did this step.
    up_force = (up + suspension_force_offset) * rgdbdy->mass() * pushup_multiplier - Final_Force;
    rgdbdy->AddForceAtPosition(up_force, p);
}

void Wheel::PlaceVisibleWheel(Vec3 p, Vec3 up, Quat rotation, float dt) {
    if (!wheel_rig) return;
    // The model hangs no lower than the rest length, although the probe reaches max_length.
    const Vec3 target = p - up * Mathf::Clamp(spring_length, min_length, rest_length);
    if (grounded) {
        wheel_rig->SetPosition(target);
    } else {
        const Vec3 from = wheel_rig->position();
        const Vec3 step = target - from;
        // In the air the model moves toward its target at no more than 0.5 m/s, 0.01 m per 0.02 s
        // step, instead of snapping to it. A zero step takes the first choice below, so the
        // division never meets a zero length.
        const float most = 0.5f * dt;
        const float length = glm::length(step);
        wheel_rig->SetPosition(length <= most ? target : from + step / length * most);
    }
    // Distance rolled over circumference, in degrees: 10 m/s for 0.02 s at radius 0.4 gives about
    // 28.6. The radius must not be 0.
    const float spin = glm::length(wheel_velocity) * dt * 360 / (radius * 2 * kPi);
    wheelrot += wheel_velocity.z < 0 ? -spin : spin;
    wheelrot = std::fmod(wheelrot, 360.0f);
    if (align_steer_angle)
        wheel_rig->SetRotation(rotation * Euler(Vec3(wheelrot, 0, rotation.z)));
    else
        wheel_rig->SetLocalRotation(AngleAxis(wheelrot, Vec3(1, 0, 0)));
}

void Wheel::FlyingWheels() {
    const CollisionCheck* collisions = CollisionCheck::Instance.get();
    const bool wrecked = collisions && collisions->IsCarDestroyed;
    // Runs on every step while the car is whole: it shows the pivot, removes a leftover loose
    // wheel and rearms the next detachment.
    if (!wrecked && !carHitWithSpring) {
        if (wheel_rig) wheel_rig->gameObject().SetActive(true);
        if (Visual_Wheel_dummy) Destroy(*Visual_Wheel_dummy);
        Visual_Wheel_dummy.reset();
        once = false;
        return;
    }
    const CarController* car = CarController::Instance.get();
    // The school bus leaves here, before its wheels are hidden or loose ones made.
    if (car && car->CurrentVehicleType() == VehicleType::SchoolBus) return;
    if (wheel_rig) wheel_rig->gameObject().SetActive(false);
    // The intact branch above shows only wheel_rig again; this model stays hidden until
    // HandleRespawn.
    if (wheel_mesh) wheel_mesh->gameObject().SetActive(false);
    // Hiding repeats on each step, but the loose wheel is made once. The flag is set before the
    // template checks, so a failed attempt is not repeated.
    if (once) return;
    once = true;
    if (!dummy_wheel_mesh) return;
    GameObject* loose = Instantiate(dummy_wheel_mesh, transform().position(),
                                    transform().rotation());
    if (!loose) return;
    Visual_Wheel_dummy = loose;
    const std::string meshName = wheel_mesh ? wheel_mesh->gameObject().name() : name();
    loose->SetName(meshName);
    // The side comes from the model's name: front-left and back-left wheels are pushed toward -x,
    // other names toward +x.
    const bool leftSide = meshName.find("Mesh_FL") != std::string::npos ||
                          meshName.find("Mesh_BL") != std::string::npos;
    if (Rigidbody* body = loose->GetComponent<Rigidbody>())
        body->AddForce(Vec3(leftSide ? -kLooseWheelPush : kLooseWheelPush, 0, 0),
                       ForceMode::Impulse);
}

void Wheel::HandleRespawn() {
    if (wheel_mesh) wheel_mesh->gameObject().SetActive(true);
    once = false;
    // Without this the next step would still take the loose-wheel path after a spring hit.
    carHitWithSpring = false;
}

void Wheel::HandleObstacle(PropType prop) {
    // A spring sheds the wheels even when the car is not marked as destroyed; other props change
    // nothing here.
    if (prop == PropType::Spring) carHitWithSpring = true;
}

void Wheel::Describe(Fields<Wheel>& f) {
    f.add("rest_length", &Wheel::rest_length)
        .add("spring_travel", &Wheel::spring_travel)
        .add("spring", &Wheel::spring)
        .add("damper", &Wheel::damper)
        .add("radius", &Wheel::radius)
        .add("wheel_rig", &Wheel::wheel_rig)
        .add("wheel_mesh", &Wheel::wheel_mesh)
        .add("dummy_wheel_mesh", &Wheel::dummy_wheel_mesh)
        .add("detectionlayer", &Wheel::detectionlayer)
        .add("align_steer_angle", &Wheel::align_steer_angle)
        .add("OnPlayerRespawnedEvent", &Wheel::OnPlayerRespawnedEvent)
        .add("OnUserHitObstacleEvent", &Wheel::OnUserHitObstacleEvent);
}

}  // namespace sc
