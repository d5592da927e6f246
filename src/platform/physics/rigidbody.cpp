/*
 * Stores a rigid body's settings and turns calls on it into Bullet calls or change notices to the
 * physics world. Setters check their input, keep it in fields, and report through SettingsChanged
 * or, when the shape's frame or motion type is affected, Rebuild. Velocity, force and sleep calls
 * go through Live(), which brings the world up to date first and gives null while the body takes
 * no part, so they then do nothing or return a default. Teleports write the transform instead,
 * whose listener callback tells the world. The slot received in OnEnable links the component to
 * its world record until OnDisable.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"

namespace sc {
namespace {

bool Zero(Vec3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Settings

void Rigidbody::SetMass(float kg) {
    // NaN compares false with everything, so `kg <= 0` alone would let it through. Zero is refused
    // too, because Bullet takes a mass of zero to mean an immovable body.
    if (!IsFinite(kg) || kg <= 0) {
        Log::Warning("Rigidbody: {0} keeps its mass of {1} kg instead of {2}", name(), mass_, kg);
        return;
    }
    mass_ = kg;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    if (!IsFinite(drag) || drag < 0) {
        Log::Warning("Rigidbody: {0} ignores a drag of {1}", name(), drag);
        return;
    }
    // Stored without a notice to the world: drag is not one of Bullet's body settings here but is
    // applied by the world after each step.
    drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!IsFinite(drag) || drag < 0) {
        Log::Warning("Rigidbody: {0} ignores an angular drag of {1}", name(), drag);
        return;
    }
    angularDrag_ = drag;
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    SettingsChanged();
    // A sleeping body is not integrated, so without this a body at rest in mid-air would stay
    // there after gravity is turned on.
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    Rebuild();
}

void Rigidbody::SetConstraints(int constraints) {
    if (constraints & ~kFreezeAll)
        Log::Warning("Rigidbody: {0} ignores unknown constraint bits in {1}", name(), constraints);
    // Unknown bits are dropped and the rest still applies: 130 (128 + 2) warns and is stored as 2,
    // freezing position X only.
    constraints_ = constraints & kFreezeAll;
    SettingsChanged();
    // Removes the speed the body already has along axes that are now frozen. With
    // kFreezePositionY, a velocity of (3, -5, 0) becomes (3, 0, 0). Kinematic bodies are left out,
    // as in the velocity setters.
    if (btRigidBody* body = Live(); body && !isKinematic_) {
        body->setLinearVelocity(ToBt(Filter(ToVec3(body->getLinearVelocity()), false)));
        body->setAngularVelocity(ToBt(Filter(ToVec3(body->getAngularVelocity()), true)));
    }
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    if (!IsFinite(radiansPerSecond) || radiansPerSecond < 0) {
        Log::Warning("Rigidbody: {0} ignores a max angular velocity of {1}", name(), radiansPerSecond);
        return;
    }
    maxAngularVelocity_ = radiansPerSecond;
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    SettingsChanged();
}

Vec3 Rigidbody::centerOfMass() const {
    // A centre set by hand wins and is readable even while the body is not simulated.
    if (centerOfMass_) return *centerOfMass_;
    const PhysicsWorld* world = PhysicsWorld::Find();
    // Live() must run before the record is read: it syncs, so the shape reflects pending collider
    // changes, and its null result rules out a body that takes no part.
    const BodyRecord* r = world && Live() ? world->body(slot_) : nullptr;
    return r ? ToVec3(r->shape.offset().getOrigin()) : Vec3(0);
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
    if (!IsFinite(local)) {
        Log::Warning("Rigidbody: {0} ignores a centre of mass that is not a number", name());
        return;
    }
    centerOfMass_ = local;
    // Bullet places a body's origin at its centre of mass, so moving the centre shifts the shape's
    // offset and takes more than a settings update.
    Rebuild();
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMass_.reset();
    Rebuild();
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (const btRigidBody* body = Live()) return ToVec3(body->getCenterOfMassPosition());
    // Without a live body, centerOfMass() gives the value set by hand or zero, and zero maps to
    // the object's origin.
    return transform().TransformPoint(centerOfMass());
}

Vec3 Rigidbody::inertiaTensor() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    const BodyRecord* r = world && Live() ? world->body(slot_) : nullptr;
    // The shape keeps its inertia per kilogram, so a unit value of 0.4 on a 5 kg body gives 2 kg
    // m^2.
    return r ? ToVec3(r->shape.unitInertia() * mass_) : Vec3(0);
}

// ---------------------------------------------------------------------------------------------
// Velocities and pose

Vec3 Rigidbody::velocity() const {
    const btRigidBody* body = Live();
    return body ? ToVec3(body->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    btRigidBody* body = Live();
    if (!body || isKinematic_) return;
    if (!IsFinite(velocity)) {
        Log::Warning("Rigidbody: {0} ignores a velocity that is not a number", name());
        return;
    }
    body->setLinearVelocity(ToBt(Filter(velocity, false)));
    // Bullet does not wake a body when its velocity is set, so a sleeping one would ignore the new
    // speed. Setting zero leaves a sleeper asleep.
    if (!Zero(velocity)) body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* body = Live();
    return body ? ToVec3(body->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
    btRigidBody* body = Live();
    if (!body || isKinematic_) return;
    if (!IsFinite(velocity)) {
        Log::Warning("Rigidbody: {0} ignores an angular velocity that is not a number", name());
        return;
    }
    // Frozen axes are cleared before the speed is limited, so that they don't use up the limit.
    // With X frozen and a limit of 7, (100, 5, 0) becomes (0, 5, 0) and passes whole; limiting
    // first would have cut Y to about 0.35.
    velocity = Filter(velocity, true);
    const float speed = glm::length(velocity);
    // Scales the whole vector, which keeps the axis of rotation. The limit is never negative, so
    // `speed` is above zero whenever the division runs.
    if (speed > maxAngularVelocity_) velocity *= maxAngularVelocity_ / speed;
    body->setAngularVelocity(ToBt(velocity));
    if (!Zero(velocity)) body->activate(true);
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
    const btRigidBody* body = Live();
    if (!body) return Vec3(0);
    // Despite its name, the Bullet call wants an offset from the centre of mass along world axes.
    // It returns the linear velocity plus the angular velocity crossed with that offset.
    return ToVec3(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

Vec3 Rigidbody::GetRelativePointVelocity(Vec3 localPoint) const {
    return GetPointVelocity(transform().TransformPoint(localPoint));
}

Vec3 Rigidbody::position() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    const BodyRecord* r = world && Live() ? world->body(slot_) : nullptr;
    // Read from Bullet rather than the transform, which may be showing a pose between two steps
    // during drawing. ObjectPose gives the object's pose, not that of the centre of mass.
    return r ? ToVec3(world->ObjectPose(*r).getOrigin()) : transform().position();
}

Quat Rigidbody::rotation() const {
    const PhysicsWorld* world = PhysicsWorld::Find();
    const BodyRecord* r = world && Live() ? world->body(slot_) : nullptr;
    return r ? ToQuat(world->ObjectPose(*r).getRotation()) : transform().rotation();
}

void Rigidbody::SetPosition(Vec3 position) {
    if (!IsFinite(position)) {
        Log::Warning("Rigidbody: {0} ignores a position that is not a number", name());
        return;
    }
    // The transform calls OnTransformChanged, which queues the move for the next sync. This also
    // works while the body is disabled, when only the transform changes.
    transform().SetPosition(position);
}

void Rigidbody::SetRotation(Quat rotation) {
    if (!IsRotation(rotation)) {
        Log::Warning("Rigidbody: {0} ignores a rotation that is not a number", name());
        return;
    }
    transform().SetRotation(rotation);
}

void Rigidbody::MovePosition(Vec3 position) {
    if (!IsFinite(position)) {
        Log::Warning("Rigidbody: {0} ignores a position that is not a number", name());
        return;
    }
    // A dynamic body, or one with no slot in the world, teleports at once. Only a simulated
    // kinematic body has its move spread over the next step.
    if (!isKinematic_ || slot_ < 0) {
        SetPosition(position);
        return;
    }
    // The null rotation says that only the position is asked for; MoveRotation passes the reverse.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->MoveKinematic(slot_, &position, nullptr);
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (!IsRotation(rotation)) {
        Log::Warning("Rigidbody: {0} ignores a rotation that is not a number", name());
        return;
    }
    if (!isKinematic_ || slot_ < 0) {
        SetRotation(rotation);
        return;
    }
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->MoveKinematic(slot_, nullptr, &rotation);
}

// ---------------------------------------------------------------------------------------------
// Forces

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    btRigidBody* body = Live();
    if (!body || isKinematic_ || Zero(force)) return;
    if (!IsFinite(force)) {
        Log::Warning("Rigidbody: {0} ignores a force that is not a number", name());
        return;
    }
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(f); break;
        // Bullet divides by the mass, so multiplying first cancels it. In the VelocityChange case
        // below, 2 m/s on a 5 kg body is an impulse of 10 N s, which changes the speed by exactly
        // 2 m/s.
        case ForceMode::Acceleration: body->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body->applyCentralImpulse(f * mass_); break;
    }
    body->activate(true);
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    btRigidBody* body = Live();
    if (!body || isKinematic_ || Zero(torque)) return;
    if (!IsFinite(torque)) {
        Log::Warning("Rigidbody: {0} ignores a torque that is not a number", name());
        return;
    }
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body->applyTorque(t); break;
        case ForceMode::Acceleration:
            // The rotational counterpart of multiplying by mass: inverting Bullet's inverse tensor
            // gives the world-space inertia, and inertia times angular acceleration is the torque
            // needed.
            body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            // Needs no inertia, as the change is added directly. Setting the velocity bypasses
            // Bullet's angular factor, so it is applied here by hand to keep frozen axes still.
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    btRigidBody* body = Live();
    if (!body || isKinematic_ || Zero(force)) return;
    if (!IsFinite(force) || !IsFinite(position)) {
        Log::Warning("Rigidbody: {0} ignores a force or point that is not a number", name());
        return;
    }
    const btVector3 f = ToBt(force);
    // Bullet expects the lever arm from the centre of mass, in world axes. A point exactly at the
    // centre gives a zero arm and no turn.
    const btVector3 at = ToBt(position) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body->applyForce(f, at); break;
        case ForceMode::Acceleration: body->applyForce(f * mass_, at); break;
        case ForceMode::Impulse: body->applyImpulse(f, at); break;
        case ForceMode::VelocityChange: body->applyImpulse(f * mass_, at); break;
    }
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!Live() || isKinematic_) return;
    if (!IsFinite(force) || !IsFinite(position) || !IsFinite(radius) || !IsFinite(upwardsModifier)) {
        Log::Warning("Rigidbody: {0} ignores an explosion with values that are not numbers", name());
        return;
    }
    const Vec3 centre = worldCenterOfMass();
    const float distance = glm::length(centre - position);
    // A radius of zero or less skips both this cut-off and the fall-off, so the push has full
    // strength at any distance.
    if (radius > 0 && distance > radius) return;
    // With a force of 100 and a radius of 10, a body 4 m away gets 1 - 4 / 10 = 0.6 of it, or 60.
    // The distance is measured from the real position, not the lowered one.
    const float falloff = radius > 0 ? 1 - distance / radius : 1.0f;
    // Lowering the source tilts the push upwards: for a body 2 m to the side at the same height, a
    // modifier of 2 gives a direction of (2, 2, 0), 45 degrees up.
    Vec3 direction = centre - (position - Vec3(0, upwardsModifier, 0));
    const float length = glm::length(direction);
    // When the body sits on the source there is no direction to normalise, so it is pushed
    // straight up instead of dividing by zero.
    direction = length > 1e-6f ? direction / length : Vec3(0, 1, 0);
    AddForce(direction * (force * falloff), mode);
}

// ---------------------------------------------------------------------------------------------
// Sleep

void Rigidbody::Sleep() {
    btRigidBody* body = Live();
    if (!body || isKinematic_) return;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    // The forced variant is used because setActivationState leaves a body alone when its
    // deactivation is disabled.
    body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Live(); body && !isKinematic_) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = Live();
    return body && body->getActivationState() == ISLAND_SLEEPING;
}

// ---------------------------------------------------------------------------------------------
// Hooks

void Rigidbody::OnEnable() {
    // The slot must exist before the listener is added, since OnTransformChanged ignores moves
    // while it is negative.
    slot_ = PhysicsWorld::Current().AddBody(*this);
    transform().AddListener(this);
}

void Rigidbody::OnDisable() {
    transform().RemoveListener(this);
    // Find rather than Current, so that disabling a body never creates a world. The slot is
    // cleared only afterwards, because RemoveBody needs it.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveBody(slot_);
    slot_ = -1;
}

void Rigidbody::OnTransformChanged(Transform& /*transform*/) {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && slot_ >= 0) world->BodyMoved(slot_);
}

void Rigidbody::OnLayerChanged(Transform& /*transform*/) { Rebuild(); }

// Repairs fields that loaded data wrote without passing through the setters, using the same limits
// as those. Values are replaced in place and no change notice is sent.
void Rigidbody::CheckFields() {
    auto fix = [this](float& value, bool ok, float fallback, const char* what) {
        if (ok) return;
        // Logged before the assignment, so the message still shows the rejected value.
        Log::Warning("Rigidbody: {0} has a {1} of {2}; using {3}", name(), what, value, fallback);
        value = fallback;
    };
    fix(mass_, IsFinite(mass_) && mass_ > 0, 1, "mass");
    fix(drag_, IsFinite(drag_) && drag_ >= 0, 0, "drag");
    fix(angularDrag_, IsFinite(angularDrag_) && angularDrag_ >= 0, 0.05f, "angular drag");
    fix(maxAngularVelocity_, IsFinite(maxAngularVelocity_) && maxAngularVelocity_ >= 0, 7,
        "max angular velocity");
    if (constraints_ & ~kFreezeAll) {
        Log::Warning("Rigidbody: {0} ignores unknown constraint bits in {1}", name(), constraints_);
        constraints_ &= kFreezeAll;
    }
    // Data can put any integer into the enum, so the range is tested on the number, with
    // ContinuousSpeculative as the last valid mode.
    const int mode = static_cast<int>(detection_);
    if (mode < 0 || mode > static_cast<int>(CollisionDetectionMode::ContinuousSpeculative)) {
        Log::Warning("Rigidbody: {0} has no collision detection mode {1}; using Discrete", name(), mode);
        detection_ = CollisionDetectionMode::Discrete;
    }
}

btRigidBody* Rigidbody::Live() const {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && slot_ >= 0 ? world->LiveBody(slot_) : nullptr;
}

// Without a world or a slot there is nobody to tell; the changed field simply keeps its value.
// SettingsChanged does the same for changes that leave shape and frame alone.
void Rigidbody::Rebuild() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && slot_ >= 0) world->BodyChanged(slot_);
}

void Rigidbody::SettingsChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && slot_ >= 0)
        world->BodySettingsChanged(slot_);
}

Vec3 Rigidbody::Filter(Vec3 v, bool angular) const {
    const int base = angular ? kFreezeRotationX : kFreezePositionX;
    // The freeze bits for X, Y and Z are consecutive, so shifting the X bit reaches the others:
    // 16, 32, 64 for rotation and 2, 4, 8 for position. Constraints of 80 (16 + 64) therefore
    // clear X and Z of an angular vector and leave Y.
    for (int axis = 0; axis < 3; ++axis)
        if (constraints_ & (base << axis)) v[axis] = 0;
    return v;
}

}  // namespace sc
