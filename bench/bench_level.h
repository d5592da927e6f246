#pragma once
// The physics benchmarks' level and its car on Bullet alone: the baseline every per-step cost of
// ours is measured against, in the same run.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/math.h"

namespace sc::bench {

constexpr float kDt = 0.02f;
constexpr int kCarLayer = 8;
constexpr int kTriggerLayer = 9;
constexpr float kCarMass = 1500;
constexpr float kPropMass = 20;
constexpr float kCruise = 25;        // m/s the car is driven at
constexpr float kTrackEnd = 780;     // z where the car is sent back to the start
constexpr float kFriction = 0.6f;    // what our colliders default to
constexpr float kSleepSpeed = 0.1f;  // what our world sets, m/s and rad/s
constexpr float kWheelRadius = 0.35f;
constexpr float kWheelReach = 1.2f;   // m the casts look down from the hubs
constexpr float kRideHeight = 0.55f;  // cast distance at which the springs hold the weight
inline const Vec3 kCarSize(2, 1, 4);
inline const Vec3 kCarStart(0, 0.9f, 5);
// Wheel hubs in the car's frame: the casts start inside the body, whose layer they skip.
inline const Vec3 kWheels[4] = {Vec3(-0.9f, 0, 1.5f), Vec3(0.9f, 0, 1.5f), Vec3(-0.9f, 0, -1.5f),
                         Vec3(0.9f, 0, -1.5f)};

struct Box {
    Vec3 centre;
    Vec3 size;
};

// 100 floor slabs with a rail on each side (300 static boxes), 50 crates resting beside the
// lane, 10 checkpoint triggers across it.
struct Level {
    std::vector<Box> track, props, triggers;
    Level() {
        for (int i = 0; i < 100; ++i) {
            const float z = i * 8.0f;
            track.push_back({Vec3(0, -0.5f, z), Vec3(12, 1, 8)});
            track.push_back({Vec3(-6.25f, 0.5f, z), Vec3(0.5f, 1, 8)});
            track.push_back({Vec3(6.25f, 0.5f, z), Vec3(0.5f, 1, 8)});
        }
        for (int i = 0; i < 50; ++i)
            props.push_back({Vec3(i % 2 ? 4.0f : -4.0f, 0.3f, 10 + i * 15.0f), Vec3(0.6f)});
        for (int i = 0; i < 10; ++i) triggers.push_back({Vec3(0, 2, 50 + i * 70.0f), Vec3(12, 4, 1)});
    }
};

// Force that brings the car to cruising speed, newtons.
inline float DriveForce(float speed) { return kCarMass * std::max(2 * (kCruise - speed), 0.0f); }

// Force of one wheel's spring and damper, newtons along the car's up: a quarter of the weight
// at ride height, stiffer when compressed, damped by the hub's speed along up.
inline float SuspensionForce(float castDistance, float hubUpSpeed) {
    const float accel = 9.81f + 60 * (kRideHeight - castDistance) - 15 * hubUpSpeed;
    return kCarMass / 4 * std::max(accel, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// The same scene on Bullet alone

inline btScalar Average(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}

struct RawScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btRigidBody* car = nullptr;
    btSphereShape wheel{kWheelRadius};
    float wheelHits = 0;

    btRigidBody* AddBox(const Box& b, float mass, int group, int mask) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform.setOrigin(btVector3(b.centre.x, b.centre.y, b.centre.z));
        info.m_friction = kFriction;
        auto body = std::make_unique<btRigidBody>(info);
        body->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
        btRigidBody* raw = body.get();
        world.addRigidBody(raw, group, mask);
        objects.push_back(std::move(body));
        return raw;
    }

    RawScene() {
        gCalculateCombinedFrictionCallback = &Average;
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        const Level level;
        const int all = btBroadphaseProxy::AllFilter;
        for (const Box& b : level.track)
            AddBox(b, 0, btBroadphaseProxy::StaticFilter, all ^ btBroadphaseProxy::StaticFilter);
        for (const Box& b : level.props) AddBox(b, kPropMass, btBroadphaseProxy::DefaultFilter, all);
        for (const Box& b : level.triggers) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            auto gate = std::make_unique<btCollisionObject>();
            gate->setCollisionShape(shapes.back().get());
            gate->getWorldTransform().setOrigin(btVector3(b.centre.x, b.centre.y, b.centre.z));
            gate->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
            gate->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(gate.get(), 1 << kTriggerLayer, all);
            objects.push_back(std::move(gate));
        }
        car = AddBox({kCarStart, kCarSize}, kCarMass, 1 << kCarLayer, all);
    }
};

__attribute__((noinline)) inline void StepRaw(RawScene& s) {
    btRigidBody& car = *s.car;
    if (car.getCenterOfMassPosition().z() > kTrackEnd) {
        car.setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(),
                                                 btVector3(kCarStart.x, kCarStart.y, kCarStart.z)));
        s.world.updateSingleAabb(&car);
    }
    car.applyCentralForce(btVector3(0, 0, DriveForce(car.getLinearVelocity().z())));
    car.activate(true);
    const btTransform& pose = car.getCenterOfMassTransform();
    const btVector3 up = pose.getBasis().getColumn(1);
    for (Vec3 w : kWheels) {
        const btVector3 hub = pose * btVector3(w.x, w.y, w.z);
        const btVector3 to = hub - up * kWheelReach;
        btCollisionWorld::ClosestConvexResultCallback hit(hub, to);
        hit.m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
        hit.m_collisionFilterMask = ~((1 << kCarLayer) | (1 << kTriggerLayer));
        s.world.convexSweepTest(&s.wheel, btTransform(btQuaternion::getIdentity(), hub),
                                btTransform(btQuaternion::getIdentity(), to), hit);
        if (!hit.hasHit()) continue;
        const float distance = hit.m_closestHitFraction * kWheelReach;
        s.wheelHits += distance;
        const btVector3 offset = hub - car.getCenterOfMassPosition();
        const float speed = car.getVelocityInLocalPoint(offset).dot(up);
        car.applyForce(up * SuspensionForce(distance, speed), offset);
    }
    s.world.stepSimulation(kDt, 0, kDt);
}

}  // namespace sc::bench
