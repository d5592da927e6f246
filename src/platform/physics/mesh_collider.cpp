#include "platform/physics/mesh_collider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "platform/engine/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/shape_limits.h"

namespace sc {
namespace {

bool AllFinite(const std::vector<Vec3>& points) {
    return std::all_of(points.begin(), points.end(), [](Vec3 p) { return IsFinite(p); });
}

float BoxVolume(const std::vector<Vec3>& points, Vec3 scale) {
    if (points.empty()) return 0;
    Vec3 lo(points[0] * scale), hi(lo);
    for (Vec3 p : points) {
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
    }
    const Vec3 d = glm::max(hi - lo, Vec3(2 * kMinShapeExtent));
    return d.x * d.y * d.z;
}

}  // namespace

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    if (!AllFinite(vertices)) {
        Log::Warning("MeshCollider: {0} ignores a mesh with vertices that are not numbers", name());
        return;
    }
    std::vector<int> kept;
    kept.reserve(triangles.size());
    const int count = static_cast<int>(vertices.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        kept.insert(kept.end(), {a, b, c});
    }
    if (kept.size() != triangles.size())
        Log::Warning("MeshCollider: {0} dropped {1} indices outside its {2} vertices", name(),
                     triangles.size() - kept.size(), count);
    vertices_ = std::move(vertices);
    triangles_ = std::move(kept);
    ShapeChanged();
}

void MeshCollider::SetConvexPoints(std::vector<Vec3> points) {
    if (!AllFinite(points)) {
        Log::Warning("MeshCollider: {0} ignores hull points that are not numbers", name());
        return;
    }
    vertices_ = std::move(points);
    triangles_.clear();
    convex_ = true;
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == convex_) return;
    convex_ = convex;
    ShapeChanged();
}

void MeshCollider::BuildShape(ColliderShape& out, Vec3 scale, bool onDynamicBody) const {
    if (vertices_.empty()) return;  // no mesh yet: the collider takes no part
    if (!convex_ && onDynamicBody)
        Log::Warning("MeshCollider: {0} is a concave mesh on a moving body; using its convex hull",
                     name());
    if (convex_ || onDynamicBody || triangles_.empty())
        BuildHull(out, scale);
    else
        BuildTriangles(out, scale);
}

void MeshCollider::BuildHull(ColliderShape& out, Vec3 scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    for (Vec3 p : vertices_) hull->addPoint(ToBt(p * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    out.shape = std::move(hull);
    out.volume = BoxVolume(vertices_, scale);
}

void MeshCollider::BuildTriangles(ColliderShape& out, Vec3 scale) const {
    out.vertices.reserve(vertices_.size() * 3);
    for (Vec3 p : vertices_) {
        const Vec3 s = p * scale;
        out.vertices.insert(out.vertices.end(), {s.x, s.y, s.z});
    }
    out.indices = triangles_;
    out.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.indices.size() / 3), out.indices.data(), 3 * sizeof(int),
        static_cast<int>(vertices_.size()), out.vertices.data(), 3 * sizeof(btScalar));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
    out.volume = BoxVolume(vertices_, scale);
}

}  // namespace sc
