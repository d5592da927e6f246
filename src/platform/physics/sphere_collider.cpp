/*
 * Turns a centre and a radius into a Bullet sphere. The setters refuse values that are not finite
 * and report each accepted change through ShapeChanged. BuildShape checks both fields again,
 * because game data can fill them without going through the setters.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <glm/gtc/constants.hpp>

#include "platform/engine/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/shape_limits.h"

namespace sc {

void SphereCollider::SetCenter(Vec3 center) {
    if (!IsFinite(center)) {
        Log::Warning("SphereCollider: {0} ignores a centre that is not a number", name());
        return;
    }
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (!IsFinite(radius)) {
        Log::Warning("SphereCollider: {0} ignores a radius that is not a number", name());
        return;
    }
    radius_ = std::abs(radius);
    ShapeChanged();
}

void SphereCollider::BuildShape(ColliderShape& out, Vec3 scale, bool /*onDynamicBody*/) const {
    const float radius = CheckedLength(radius_, 0.5f, "SphereCollider: the radius of " + name());
    const Vec3 center = CheckedCentre(center_, "SphereCollider: the centre of " + name());
    const Vec3 s = glm::abs(scale);
    // A Bullet sphere has a single radius, so the largest axis decides: radius 0.5 under scale (1,
    // -3, 2) gives 1.5.
    const float r = std::max(radius * std::max({s.x, s.y, s.z}), kMinShapeExtent);
    out.shape = std::make_unique<btSphereShape>(r);
    // The centre takes the signed scale, so mirroring the object mirrors the offset too.
    out.offset = btTransform(btQuaternion::getIdentity(), ToBt(center * scale));
    out.volume = 4.0f / 3.0f * glm::pi<float>() * r * r * r;
}

}  // namespace sc
