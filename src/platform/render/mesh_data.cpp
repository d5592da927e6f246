/*
 * Generates the triangles of unit shapes that fit between -0.5 and 0.5 on each axis.
 * BuildShapeMesh rounds the segment count and picks a shape function, which feeds a Builder
 * writing into the mesh. Vertices must be added before the triangles that use them, because
 * Triangle reads their positions to settle the winding. Faces that meet at a hard edge get
 * separate vertices, since each vertex holds one normal.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {


class Builder {
public:
    explicit Builder(MeshData& mesh) : mesh_(mesh) {}

    uint32_t Vertex(Vec3 position, Vec3 normal, Vec2 uv) {
        mesh_.vertices.push_back({position, normal, uv});
        return static_cast<uint32_t>(mesh_.vertices.size() - 1);
    }
    // A triangle facing `outward`: its order is fixed here so no shape can get it wrong.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
        const auto& v = mesh_.vertices;
        // The cross product points to the side from which a, b, c run counter-clockwise. If that
        // is away from `outward`, swapping two corners turns the triangle round. Only the sign
        // matters, so `outward` need be neither unit length nor exact, just within 90 degrees of
        // the true normal.
        const Vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(n, outward) < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // A flat four-cornered face, corners in order around it.
    void Quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal) {
        // The corners may go round in either direction, but must not cross over, because the face
        // is split along the diagonal from p0 to p2.
        const uint32_t a = Vertex(p0, normal, {0, 0}), b = Vertex(p1, normal, {1, 0});
        const uint32_t c = Vertex(p2, normal, {1, 1}), d = Vertex(p3, normal, {0, 1});
        Triangle(a, b, c, normal);
        Triangle(a, c, d, normal);
    }

private:
    MeshData& mesh_;
};

void Box(Builder& b) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            // The normal takes one axis and u and v the other two. For axis 0 and side 1, c is
            // (0.5, 0, 0), u is (0, 0.5, 0) and v is (0, 0, 0.5), so the first corner is (0.5,
            // -0.5, -0.5).
            Vec3 n(0), u(0), v(0);
            n[axis] = side;
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const Vec3 c = n * h;
            b.Quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
}

void Wedge(Builder& b) {
    const float h = 0.5f;
    b.Quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});  // bottom
    b.Quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});       // tall end
    // The slope climbs 1 in y over 1 in z, from the low edge at -z to the top of the tall end, so
    // its normal leans equally up and towards -z.
    b.Quad({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, glm::normalize(Vec3(0, 1, -1)));
    // The two triangular sides, with the right angle at q under the tall end.
    for (float x : {-h, h}) {
        const Vec3 n(x > 0 ? 1 : -1, 0, 0);
        const uint32_t p = b.Vertex({x, -h, -h}, n, {0, 0}), q = b.Vertex({x, -h, h}, n, {1, 0});
        const uint32_t r = b.Vertex({x, h, h}, n, {1, 1});
        b.Triangle(p, q, r, n);
    }
}

void Cylinder(Builder& b, int segments) {
    const float h = 0.5f, r = 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * Mathf::PI * i / segments, a1 = 2 * Mathf::PI * (i + 1) / segments;
        // The radial directions double as the side normals, so neighbouring segments agree along
        // their shared edge and the side shades smoothly.
        const Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        // Segments share no vertices, so the last one can end at u = 1 instead of jumping back to
        // 0.
        const float u0 = float(i) / segments, u1 = float(i + 1) / segments;
        const uint32_t p = b.Vertex(d0 * r + Vec3(0, -h, 0), d0, {u0, 0});
        const uint32_t q = b.Vertex(d1 * r + Vec3(0, -h, 0), d1, {u1, 0});
        const uint32_t s = b.Vertex(d1 * r + Vec3(0, h, 0), d1, {u1, 1});
        const uint32_t t = b.Vertex(d0 * r + Vec3(0, h, 0), d0, {u0, 1});
        // The sum points through the middle of the segment; it cannot vanish, as BuildShapeMesh
        // passes at least 4 segments.
        b.Triangle(p, q, s, d0 + d1);
        b.Triangle(p, s, t, d0 + d1);
        for (float y : {-h, h}) {
            const Vec3 n(0, y > 0 ? 1 : -1, 0);
            const uint32_t c = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
            // Maps the unit circle into the texture square: direction (1, 0, 0) lands at (1, 0.5).
            const uint32_t e0 = b.Vertex(d0 * r + Vec3(0, y, 0), n, Vec2(d0.x, d0.z) * 0.5f + 0.5f);
            const uint32_t e1 = b.Vertex(d1 * r + Vec3(0, y, 0), n, Vec2(d1.x, d1.z) * 0.5f + 0.5f);
            b.Triangle(c, e0, e1, n);
        }
    }
}

// Flat-shaded sides: each face's normal leans up by the slope (height 1 over radius 0.5).
void Cone(Builder& b, int segments) {
    const float h = 0.5f, r = 0.5f;
    const Vec3 tip(0, h, 0), bottom(0, -1, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * Mathf::PI * i / segments, a1 = 2 * Mathf::PI * (i + 1) / segments;
        const Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const float u0 = float(i) / segments, u1 = float(i + 1) / segments;
        // In the plane of radius and height the side runs from (0.5, -0.5) to (0, 0.5), along
        // (-0.5, 1). The normal (1, 0.5) is at right angles to it: -0.5 + 0.5 = 0.
        const Vec3 outward = glm::normalize(Vec3(0, 0.5f, 0) + glm::normalize(d0 + d1));
        const uint32_t p = b.Vertex(d0 * r + Vec3(0, -h, 0), outward, {u0, 0});
        const uint32_t q = b.Vertex(d1 * r + Vec3(0, -h, 0), outward, {u1, 0});
        // The tip is repeated for each face, because each needs its own normal there.
        const uint32_t t = b.Vertex(tip, outward, {(u0 + u1) * 0.5f, 1});
        b.Triangle(p, q, t, outward);
        const uint32_t c = b.Vertex({0, -h, 0}, bottom, {0.5f, 0.5f});
        const uint32_t e0 = b.Vertex(d0 * r + Vec3(0, -h, 0), bottom, Vec2(d0.x, d0.z) * 0.5f + 0.5f);
        const uint32_t e1 = b.Vertex(d1 * r + Vec3(0, -h, 0), bottom, Vec2(d1.x, d1.z) * 0.5f + 0.5f);
        b.Triangle(c, e0, e1, bottom);
    }
}

// The whole sphere, or its upper half: the same rings from the top down to the equator, so a
// dome shows exactly what the sphere's upper half would.
void Sphere(Builder& b, int segments, bool upperHalf) {
    const int rings = segments / 2;  // from pole to pole
    // With 24 segments there are 12 rings, and a dome stops after 6, where the polar angle is 90
    // degrees and y is 0. Its underside stays open.
    const int drawn = upperHalf ? rings / 2 : rings;
    const float r = 0.5f;
    std::vector<uint32_t> grid;
    for (int ring = 0; ring <= drawn; ++ring) {
        const float polar = Mathf::PI * ring / rings;
        // One column more than there are segments: the last repeats the first position with u = 1,
        // so the texture does not run backwards across the seam.
        for (int i = 0; i <= segments; ++i) {
            const float azimuth = 2 * Mathf::PI * i / segments;
            const Vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                         std::sin(polar) * std::sin(azimuth));
            grid.push_back(b.Vertex(n * r, n, {float(i) / segments, 1 - float(ring) / rings}));
        }
    }
    const int row = segments + 1;
    for (int ring = 0; ring < drawn; ++ring)
        for (int i = 0; i < segments; ++i) {
            const uint32_t p = grid[ring * row + i], q = grid[ring * row + i + 1];
            const uint32_t s = grid[(ring + 1) * row + i + 1], t = grid[(ring + 1) * row + i];
            const float polar = Mathf::PI * (ring + 0.5f) / rings;
            const float azimuth = 2 * Mathf::PI * (i + 0.5f) / segments;
            const Vec3 out(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                           std::sin(polar) * std::sin(azimuth));
            // At the top pole p and q coincide, and at the bottom pole s and t do, so one triangle
            // of each cell there would have no area and is left out.
            if (ring > 0) b.Triangle(p, q, s, out);
            if (ring < rings - 1) b.Triangle(p, s, t, out);
        }
}

}  // namespace

MeshData BuildShapeMesh(MeshShape shape, int segments) {
    // Rounds down to a multiple of 4 and never below it: 26 becomes 24, and 0 or a negative count
    // becomes 4.
    segments = std::max(segments / 4, 1) * 4;  // whole rings down to a dome's equator
    MeshData mesh;
    Builder b(mesh);
    switch (shape) {
        case MeshShape::Box: Box(b); break;
        case MeshShape::Wedge: Wedge(b); break;
        case MeshShape::Cylinder: Cylinder(b, segments); break;
        case MeshShape::Cone: Cone(b, segments); break;
        case MeshShape::Sphere:
        case MeshShape::Capsule: Sphere(b, segments, false); break;
        case MeshShape::Dome: Sphere(b, segments, true); break;
    }
    return mesh;
}

}  // namespace sc
