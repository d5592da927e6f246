#include "platform/physics/body_shape.h"

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider_shape.h"

namespace sc {
namespace {

// Centre of a shape's own box: zero for the primitives, off-centre for some hulls.
btVector3 LocalCentre(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    return (lo + hi) * 0.5f;
}

float MinHalfExtent(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    return std::max(half[half.minAxis()], 0.001f);
}

// Inertia of a point mass `mass` at `d` about the origin (the parallel-axis term).
btMatrix3x3 PointInertia(float mass, const btVector3& d) {
    const float d2 = d.length2();
    return btMatrix3x3(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),
                       -d.y() * d.x(), d2 - d.y() * d.y(), -d.y() * d.z(),
                       -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z()) * mass;
}

}  // namespace

BodyShape::BodyShape() : empty_(std::make_unique<btEmptyShape>()), shape_(empty_.get()) {}

void BodyShape::Build(const std::vector<Part>& parts, std::optional<Vec3> centerOfMass) {
    BuildShape(parts, centerOfMass);
    offsetInverse_ = offset_.inverse();
}

void BodyShape::BuildShape(const std::vector<Part>& parts, std::optional<Vec3> centerOfMass) {
    compound_.reset();
    if (parts.empty()) {
        // No collider: the body still moves, like a 0.5 m sphere of its mass, but touches nothing.
        shape_ = empty_.get();
        offset_ = btTransform(btQuaternion::getIdentity(), ToBt(centerOfMass.value_or(Vec3(0))));
        inertia_ = btVector3(0.1f, 0.1f, 0.1f);
        minHalfExtent_ = 0.5f;
        return;
    }
    float volume = 0;
    btVector3 weighted(0, 0, 0), plain(0, 0, 0);
    for (const Part& part : parts) {
        const btVector3 centre = part.pose * (part.shape->offset * LocalCentre(*part.shape->shape));
        volume += part.shape->volume;
        weighted += centre * part.shape->volume;
        plain += centre;
    }
    const Vec3 autoCentre =
        ToVec3(volume > 0 ? weighted / volume : plain / static_cast<float>(parts.size()));
    const btCollisionShape& first = *parts[0].shape->shape;
    if (!centerOfMass && parts.size() == 1 && LocalCentre(first).fuzzyZero()) {
        // One centred collider: the body uses its shape directly, framed at the collider.
        shape_ = parts[0].shape->shape.get();
        offset_ = parts[0].pose * parts[0].shape->offset;
        first.calculateLocalInertia(1, inertia_);
        minHalfExtent_ = MinHalfExtent(first);
        return;
    }
    BuildCompound(parts, centerOfMass.value_or(autoCentre));
}

void BodyShape::BuildCompound(const std::vector<Part>& parts, Vec3 centerOfMass) {
    compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    offset_ = btTransform(btQuaternion::getIdentity(), ToBt(centerOfMass));
    const btTransform toCentre = offset_.inverse();
    float volume = 0;
    for (const Part& part : parts) volume += part.shape->volume;
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const Part& part : parts) {
        const btCollisionShape& shape = *part.shape->shape;
        const btTransform child = toCentre * part.pose * part.shape->offset;
        compound_->addChildShape(child, const_cast<btCollisionShape*>(&shape));
        const float share = volume > 0 ? part.shape->volume / volume : 1.0f / parts.size();
        const float partMass = share;
        btVector3 own;
        shape.calculateLocalInertia(partMass, own);
        const btMatrix3x3& r = child.getBasis();
        const btMatrix3x3 diag(own.x(), 0, 0, 0, own.y(), 0, 0, 0, own.z());
        inertia += r * diag * r.transpose() + PointInertia(partMass, child * LocalCentre(shape));
    }
    // Bullet takes principal moments in the body frame; the cross terms of an asymmetric
    // compound are dropped, which keeps the body's axes aligned with its object.
    inertia_ = btVector3(std::max(inertia[0][0], 1e-6f), std::max(inertia[1][1], 1e-6f),
                         std::max(inertia[2][2], 1e-6f));
    shape_ = compound_.get();
    minHalfExtent_ = MinHalfExtent(*compound_);
}

}  // namespace sc
