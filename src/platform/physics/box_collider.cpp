/*
 * Keeps a box's centre and size and turns them into a Bullet shape on request. The setters refuse
 * non-finite input, keeping the old value, and otherwise call ShapeChanged. BuildShape checks both
 * fields again, since Describe registers the members themselves.
 */
#include "platform/physics/box_collider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "platform/engine/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/shape_limits.h"

namespace sc {

void BoxCollider::SetCenter(Vec3 center) {
    if (!IsFinite(center)) {
        Log::Warning("BoxCollider: {0} ignores a centre that is not a number", name());
        return;
    }
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
    if (!IsFinite(size)) {
        Log::Warning("BoxCollider: {0} ignores a size that is not a number", name());
        return;
    }
    size_ = glm::abs(size);
    ShapeChanged();
}

void BoxCollider::BuildShape(ColliderShape& out, Vec3 scale, bool /*onDynamicBody*/) const {
    const Vec3 size = CheckedLength(size_, Vec3(1), "BoxCollider: the size of " + name());
    const Vec3 center = CheckedCentre(center_, "BoxCollider: the centre of " + name());
    // A mirrored scale still gives positive halves: size 2 at scale -3 gives 3.
    const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(kMinShapeExtent));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    box->setMargin(ConvexMargin(std::min({half.x, half.y, half.z})));
    out.shape = std::move(box);
    // The sign of the scale stays here, so mirroring moves an off-centre box across.
    out.offset = btTransform(btQuaternion::getIdentity(), ToBt(center * scale));
    out.volume = 8 * half.x * half.y * half.z;
}

}  // namespace sc
