#pragma once
// A level built on our layer copied onto Bullet alone, for the benchmarks that compare our fixed
// step with raw Bullet's on the same bodies.

#include <memory>

#include "bench_level.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace sc::bench {

// The raw copy of the level: every collider of ours as a Bullet object of the same shape, pose
// and motion (static, kinematic, trigger, or a body of the same mass moved by forces), and the
// benchmarks' raw car.
struct RawLevel : RawScene {
    explicit RawLevel(const Engine& ours) {
        // Only the car of the raw scene is kept; its own level goes.
        for (auto& object : objects)
            if (object.get() != car) world.removeCollisionObject(object.get());
        for (const auto& object : ours.Objects()) {
            if (!object->activeInHierarchy()) continue;
            for (Collider* collider : object->GetComponents<Collider>()) {
                if (!collider->enabled()) continue;
                const Transform& t = object->transform();
                const Vec3 scale = t.lossyScale();
                std::unique_ptr<btCollisionShape> shape;
                Vec3 centre(0);
                if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
                    const Vec3 half = box->size() * scale * 0.5f;
                    shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
                    centre = box->center();
                } else if (auto* sphere = dynamic_cast<SphereCollider*>(collider)) {
                    shape = std::make_unique<btSphereShape>(sphere->radius() * scale.x);
                    centre = sphere->center();
                } else {
                    continue;
                }
                const Vec3 at = t.TransformPoint(centre);
                const Quat q = t.rotation();
                const btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), btVector3(at.x, at.y, at.z));
                const Rigidbody* body = collider->attachedRigidbody();
                if (body && !body->isKinematic() && !collider->isTrigger()) {
                    AddDynamic(std::move(shape), body->mass(), pose);
                    continue;
                }
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(shape.get());
                copy->setWorldTransform(pose);
                int flags = btCollisionObject::CF_STATIC_OBJECT;
                if (collider->attachedRigidbody()) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
                if (collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
                copy->setCollisionFlags(flags);
                copy->setFriction(kFriction);
                copy->forceActivationState(ISLAND_SLEEPING);
                world.addCollisionObject(copy.get(), collider->isTrigger() ? 1 << kTriggerLayer
                                                                           : btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter);
                shapes.push_back(std::move(shape));
                objects.push_back(std::move(copy));
                ++bodies;
            }
        }
    }
    int bodies = 0;

private:
    // A body of ours that moves under forces: a Bullet body of the same mass, sleeping as ours do.
    void AddDynamic(std::unique_ptr<btCollisionShape> shape, float mass, const btTransform& pose) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = kFriction;
        auto body = std::make_unique<btRigidBody>(info);
        body->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
        world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(body));
        ++bodies;
    }
};

}  // namespace sc::bench
