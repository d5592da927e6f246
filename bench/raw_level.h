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
// and motion (static, kinematic or trigger), and the benchmarks' raw car.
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
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(shape.get());
                copy->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(at.x, at.y, at.z)));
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
};

}  // namespace sc::bench
