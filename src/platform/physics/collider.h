#pragma once
// Base of the collider components: the shapes rigid bodies and triggers are made of.

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/physics/bounds.h"
#include "platform/physics/physic_material.h"

namespace sc {

class Rigidbody;
struct ColliderShape;

/// A collision shape on a game object. Below a Rigidbody (on its object or on a child without
/// its own Rigidbody) it is part of that body's single compound shape; with no Rigidbody above it
/// is static. A trigger reports OnTriggerEnter / OnTriggerExit instead of colliding. The object's
/// scale applies to the shape. Takes part while enabled and active in the hierarchy.
class Collider : public Component, public TransformListener {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);
    /// The Rigidbody this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider; empty (size 0 at the object) while not simulated.
    Bounds bounds() const;

    /// Builds the Bullet shape for a world scale of `scale`; `onDynamicBody` asks for a shape a
    /// moving body can use (a concave mesh then falls back to its hull).
    virtual void BuildShape(ColliderShape& out, Vec3 scale, bool onDynamicBody) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged(Transform& transform) override;
    void OnTransformParentChanged(Transform& transform) override;
    void OnLayerChanged(Transform& transform) override;

    static void Describe(Fields<Collider>& f) {
        f.add("isTrigger", &Collider::isTrigger_).add("material", &Collider::material_);
    }

protected:
    /// Derived colliders call this when a size or shape setting changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    int slot_ = -1;  // the physics world's record of this collider while it takes part
    bool isTrigger_ = false;
    PhysicMaterial material_;
};

}  // namespace sc
