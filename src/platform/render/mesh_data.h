#pragma once
// Triangles of a shape, ready for the GPU: positions, normals and texture coordinates, wound
// counter-clockwise seen from outside.

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh_shape.h"

namespace sc {

struct MeshVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  ///< three per triangle
};

/// Segments around the round shapes: enough that a car's wheel or a dune looks round.
constexpr int kRoundSegments = 24;

/// The unit mesh of a shape (capsules: use a cylinder and two spheres), round shapes with
/// `segments` around them (spheres half as many from pole to pole).
MeshData BuildShapeMesh(MeshShape shape, int segments = kRoundSegments);

}  // namespace sc
