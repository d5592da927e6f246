#pragma once
// A collider made from a mesh: a convex hull, or a static triangle mesh.

#include <vector>

#include "platform/physics/collider.h"

namespace sc {

/// Mesh collider. Convex: the hull of the vertices, usable on a moving body. Not convex: the
/// triangles themselves, for static level geometry; on a moving body it falls back to the hull
/// with a log line. Vertices that are not numbers and indices outside the vertices are left out
/// (with a log line) when the shape is built.
class MeshCollider final : public Collider {
public:
    /// Vertices in the object's frame (metres) and three indices per triangle.
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    /// Convex-hull points only, in the object's frame; makes the collider convex.
    void SetConvexPoints(std::vector<Vec3> points);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    void BuildShape(ColliderShape& out, Vec3 scale, bool onDynamicBody) const override;

    static void Describe(Fields<MeshCollider>& f) {
        f.base<Collider>()
            .add("vertices", &MeshCollider::vertices_)
            .add("triangles", &MeshCollider::triangles_)
            .add("convex", &MeshCollider::convex_);
    }

private:
    void BuildHull(ColliderShape& out, const std::vector<Vec3>& scaledPoints) const;
    bool BuildTriangles(ColliderShape& out, Vec3 scale) const;

    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
};

}  // namespace sc
