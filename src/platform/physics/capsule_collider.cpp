/*
 * Keeps a capsule's measurements and builds the matching Bullet capsule, with its offset and
 * volume. Setters store only usable values and then call ShapeChanged; a refused value leaves the
 * shape as it was. BuildShape repeats the checks, because Describe registers the fields directly,
 * and works on local copies.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <glm/gtc/constants.hpp>

#include "platform/engine/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/shape_limits.h"

namespace sc {

void CapsuleCollider::SetCenter(Vec3 center) {
    if (!IsFinite(center)) {
        Log::Warning("CapsuleCollider: {0} ignores a centre that is not a number", name());
        return;
    }
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (!IsFinite(radius)) {
        Log::Warning("CapsuleCollider: {0} ignores a radius that is not a number", name());
        return;
    }
    radius_ = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!IsFinite(height)) {
        Log::Warning("CapsuleCollider: {0} ignores a height that is not a number", name());
        return;
    }
    height_ = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Warning("CapsuleCollider: {0} has no axis {1}; keeping {2}", name(), direction,
                     direction_);
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::BuildShape(ColliderShape& out, Vec3 scale, bool /*onDynamicBody*/) const {
    const float radius = CheckedLength(radius_, 0.5f, "CapsuleCollider: the radius of " + name());
    const float height = CheckedLength(height_, 2.0f, "CapsuleCollider: the height of " + name());
    const Vec3 center = CheckedCentre(center_, "CapsuleCollider: the centre of " + name());
    // Must be in range before it indexes the scale below. The field itself is not corrected, so
    // each build with a bad axis warns again.
    int axis = direction_;
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider: {0} has no axis {1}; using y", name(), axis);
        axis = 1;
    }
    const Vec3 s = glm::abs(scale);
    // The cross-section stays round, so the larger of the two scales across the axis wins: for y
    // and scale (2, 1, 3) it is 3.
    const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::max(radius * radial, kMinShapeExtent);
    // Bullet's height excludes the two end caps. Height 2 and radius 0.5 leave 1; with a radial
    // scale of 3 the radius is 1.5, and 2 - 3 clamps to 0, a sphere.
    const float cylinder = std::max(height * s[axis] - 2 * r, 0.0f);  // Bullet's height
    switch (axis) {
        case 0: out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder); break;
        case 1: out.shape = std::make_unique<btCapsuleShape>(r, cylinder); break;
        default: out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder); break;
    }
    out.offset = btTransform(btQuaternion::getIdentity(), ToBt(center * scale));
    const float pi = glm::pi<float>();
    // Cylinder plus the two caps as one sphere, from the scaled sizes; BodyShape weights its
    // centre of mass and shares mass by this.
    out.volume = pi * r * r * cylinder + 4.0f / 3.0f * pi * r * r * r;
}

}  // namespace sc
