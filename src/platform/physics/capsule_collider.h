#pragma once
// A capsule-shaped collider.

#include "platform/physics/collider.h"

namespace sc {

/// Capsule collider: a cylinder with hemispherical ends along one axis of its object.
class CapsuleCollider final : public Collider {
public:
    /// Centre of the capsule in the object's frame, metres.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    /// Radius of the ends and the cylinder, metres.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// Total length from end to end, metres; below twice the radius it is a sphere.
    float height() const { return height_; }
    void SetHeight(float height);
    /// Axis of the capsule: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void SetDirection(int direction);

    void BuildShape(ColliderShape& out, Vec3 scale, bool onDynamicBody) const override;

    static void Describe(Fields<CapsuleCollider>& f) {
        f.base<Collider>()
            .add("center", &CapsuleCollider::center_)
            .add("radius", &CapsuleCollider::radius_)
            .add("height", &CapsuleCollider::height_)
            .add("direction", &CapsuleCollider::direction_);
    }

private:
    Vec3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace sc
