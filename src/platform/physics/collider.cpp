/*
 * Keeps the physics world's record of a collider in step with its component. Enabling takes a slot
 * in the world, and the setters and the transform callbacks then report changes by that slot, each
 * through the call that fits what changed. Without a slot (-1) a change stays in the component's
 * fields. Queries sync the world before they read from it.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"

namespace sc {

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    // One bad value rejects the whole material, so the previous one stays in force.
    if (!IsFinite(material.dynamicFriction) || !IsFinite(material.staticFriction) ||
        !IsFinite(material.bounciness)) {
        Log::Warning("Collider: {0} ignores a material with values that are not numbers", name());
        return;
    }
    material_ = material.Checked();
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world || slot_ < 0) return nullptr;
    world->Sync();
    const ColliderRecord* r = world->collider(slot_);
    return r ? world->RigidbodyOf(*r) : nullptr;
}

Bounds Collider::bounds() const {
    PhysicsWorld* world = PhysicsWorld::Find();
    btVector3 lo, hi;
    if (!world || slot_ < 0) return Bounds{transform().position(), Vec3(0)};
    world->Sync();
    if (!world->ColliderBounds(slot_, lo, hi)) return Bounds{transform().position(), Vec3(0)};
    // Half the sum of the corners is the centre: (0,0,0) and (2,4,6) give centre (1,2,3), size
    // (2,4,6).
    return Bounds{ToVec3((lo + hi) * 0.5f), ToVec3(hi - lo)};
}

void Collider::OnEnable() {
    slot_ = PhysicsWorld::Current().AddCollider(*this);
    transform().AddListener(this);
}

void Collider::OnDisable() {
    transform().RemoveListener(this);
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(slot_);
    // Reset even when the world is already gone, so later change reports do nothing.
    slot_ = -1;
}

void Collider::OnTransformChanged(Transform& /*transform*/) {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && slot_ >= 0) world->ColliderMoved(slot_);
}

void Collider::OnTransformParentChanged(Transform& /*transform*/) { ShapeChanged(); }

void Collider::OnLayerChanged(Transform& /*transform*/) {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && slot_ >= 0)
        world->ColliderLayerChanged(slot_);
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && slot_ >= 0) world->ColliderChanged(slot_);
}

}  // namespace sc
