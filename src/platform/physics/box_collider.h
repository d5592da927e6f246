#pragma once
// A box-shaped collider.

#include "platform/physics/collider.h"

namespace sc {

/// Box collider: an axis-aligned box in its object's frame.
class BoxCollider final : public Collider {
public:
    /// Centre of the box in the object's frame, metres.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    /// Full edge lengths along the object's axes, metres.
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);

    void BuildShape(ColliderShape& out, Vec3 scale, bool onDynamicBody) const override;

    static void Describe(Fields<BoxCollider>& f) {
        f.base<Collider>().add("center", &BoxCollider::center_).add("size", &BoxCollider::size_);
    }

private:
    Vec3 center_{0};
    Vec3 size_{1};
};

}  // namespace sc
