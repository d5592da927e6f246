/*
 * Builds a Bullet shape from mesh data: a convex hull, or a triangle mesh when the collider is
 * concave and not on a moving body. Setters store the data unchecked and report a shape change;
 * bad vertices and indices are sorted out at build time. The hull is also the fallback when no
 * usable triangle remains.
 */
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

// Volume of the box around the points, cubic metres: a hull's share of its body's mass.
float BoxVolume(const std::vector<Vec3>& points) {
    // Needs at least one point; BuildShape returns before this when none is left.
    Vec3 lo(points[0]), hi(lo);
    for (Vec3 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // A flat mesh still gets some thickness: 2 by 3 metres with no depth gives 6 * 2 *
    // kMinShapeExtent, not zero.
    const Vec3 d = glm::max(hi - lo, Vec3(2 * kMinShapeExtent));
    return d.x * d.y * d.z;
}

}  // namespace

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::SetConvexPoints(std::vector<Vec3> points) {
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
    // The mesh may come straight from a template file: points that are not numbers and indices
    // outside the vertices are left out, with a line saying so.
    std::vector<Vec3> points;
    points.reserve(vertices_.size());
    for (Vec3 p : vertices_)
        if (IsFinite(p)) points.push_back(p * scale);
    if (points.size() != vertices_.size())
        Log::Warning("MeshCollider: {0} leaves out {1} vertices that are not numbers", name(),
                     vertices_.size() - points.size());
    if (points.empty()) return;  // no mesh: the collider takes no part
    if (!convex_ && onDynamicBody)
        Log::Warning("MeshCollider: {0} is a concave mesh on a moving body; using its convex hull",
                     name());
    // The order of the tests matters: BuildTriangles runs only for a concave, non-dynamic
    // collider, and its false result leads to the hull.
    if (convex_ || onDynamicBody || !BuildTriangles(out, scale)) BuildHull(out, points);
}

void MeshCollider::BuildHull(ColliderShape& out, const std::vector<Vec3>& points) const {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box update, which recalcLocalAabb then does once for all
    // points.
    for (Vec3 p : points) hull->addPoint(ToBt(p), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    out.shape = std::move(hull);
    out.volume = BoxVolume(points);
}

bool MeshCollider::BuildTriangles(ColliderShape& out, Vec3 scale) const {
    const int count = static_cast<int>(vertices_.size());
    // The range is tested before the vertex is read, so a bad index never reaches the array.
    auto usable = [this, count](int i) { return i >= 0 && i < count && IsFinite(vertices_[static_cast<size_t>(i)]); };
    out.indices.clear();
    // A triangle is kept or dropped whole, and one or two leftover indices are ignored: of 7
    // indices at most 6 are used.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (usable(a) && usable(b) && usable(c)) out.indices.insert(out.indices.end(), {a, b, c});
    }
    if (out.indices.size() != triangles_.size())
        Log::Warning("MeshCollider: {0} leaves out {1} triangle indices that name no usable vertex",
                     name(), triangles_.size() - out.indices.size());
    if (out.indices.empty()) return false;
    out.vertices.reserve(vertices_.size() * 3);
    for (Vec3 p : vertices_) {
        // An unusable vertex keeps its place as zero, because removing it would shift the later
        // indices. No kept triangle refers to it.
        const Vec3 s = IsFinite(p) ? p * scale : Vec3(0);
        out.vertices.insert(out.vertices.end(), {s.x, s.y, s.z});
    }
    // Bullet keeps pointers to both arrays instead of copying them, so they must not grow or be
    // freed while the shape lives.
    out.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.indices.size() / 3), out.indices.data(), 3 * sizeof(int),
        static_cast<int>(vertices_.size()), out.vertices.data(), 3 * sizeof(btScalar));
    // The shape points at out.mesh in turn; true asks for a tree with quantized boxes.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
    out.volume = 0;  // static geometry: never shares a body's mass
    return true;
}

}  // namespace sc
