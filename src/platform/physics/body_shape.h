#pragma once
// The one Bullet shape of a rigid body, made from all of its solid colliders, with the body's
// centre of mass and inertia. Physics-internal.

#include <memory>
#include <optional>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btTransform.h>

#include "platform/engine/transform.h"

namespace sc {

struct ColliderShape;

class BodyShape {
public:
    /// One collider of the body: its built shape and where its object sits in the body object's
    /// frame (unscaled).
    struct Part {
        const ColliderShape* shape;
        btTransform pose;
    };

    BodyShape();

    /// Rebuilds from `parts` (in the order given, which child indices follow). The centre of
    /// mass is `centerOfMass` (object frame, metres) when set, else the volume-weighted centre of
    /// the parts; the body's mass is shared between the parts by volume.
    void Build(const std::vector<Part>& parts, std::optional<Vec3> centerOfMass);

    /// The shape to give the Bullet body: one collider's own shape, the compound, or an empty
    /// shape for a body without colliders.
    btCollisionShape* shape() const { return shape_; }
    /// True when contact child indices address the compound's children.
    bool isCompound() const { return shape_ == compound_.get(); }
    bool empty() const { return shape_ == empty_.get(); }
    /// The body's centre-of-mass frame in its object's frame.
    const btTransform& offset() const { return offset_; }
    /// The object's frame in the centre-of-mass frame (read for every body every step).
    const btTransform& offsetInverse() const { return offsetInverse_; }
    /// Principal moments about the centre of mass for a mass of 1 kg, m^2 (they scale with it).
    const btVector3& unitInertia() const { return inertia_; }
    /// Smallest half-size of the shape, metres (for continuous collision detection).
    float minHalfExtent() const { return minHalfExtent_; }

private:
    void BuildShape(const std::vector<Part>& parts, std::optional<Vec3> centerOfMass);
    void BuildCompound(const std::vector<Part>& parts, Vec3 centerOfMass);

    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btEmptyShape> empty_;
    btCollisionShape* shape_ = nullptr;
    btTransform offset_ = btTransform::getIdentity();
    btTransform offsetInverse_ = btTransform::getIdentity();
    btVector3 inertia_{1, 1, 1};
    float minHalfExtent_ = 0.5f;
};

}  // namespace sc
