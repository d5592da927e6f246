#pragma once
// The Bullet shape a collider builds, with what it needs to stay valid. Physics-internal.

#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btTransform.h>

namespace sc {

struct ColliderShape {
    std::unique_ptr<btCollisionShape> shape;
    /// Where the shape sits in its object's frame (the scaled centre, a capsule's axis), metres.
    btTransform offset = btTransform::getIdentity();
    /// Cubic metres, for sharing a body's mass between its colliders.
    float volume = 0;
    /// Triangle data a concave mesh shape points into.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
};

}  // namespace sc
