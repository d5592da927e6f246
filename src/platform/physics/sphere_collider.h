#pragma once
// A sphere-shaped collider.

#include "platform/physics/collider.h"

namespace sc {

/// Sphere collider; under a non-uniform scale it takes the largest axis.
class SphereCollider final : public Collider {
public:
    /// Centre of the sphere in the object's frame, metres.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    /// Radius, metres.
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void BuildShape(ColliderShape& out, Vec3 scale, bool onDynamicBody) const override;

    static void Describe(Fields<SphereCollider>& f) {
        f.base<Collider>()
            .add("center", &SphereCollider::center_)
            .add("radius", &SphereCollider::radius_);
    }

private:
    Vec3 center_{0};
    float radius_ = 0.5f;
};

}  // namespace sc
