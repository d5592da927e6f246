#pragma once
// The shapes meshes are made of. Each fills the box from -0.5 to 0.5 on every axis, which its
// part's size then stretches: the box; the wedge, a ramp rising along +z from the bottom at
// z = -0.5 to the top at z = 0.5; the cylinder, the cone (its tip at y = 0.5) and the capsule
// upright along y; the sphere; the dome, the sphere's upper half (flat at y = 0, top at 0.5), for
// mounds that stand on the ground and a capsule's ends.

#include "platform/engine/enum_names.h"

namespace sc {

enum class MeshShape { Box, Wedge, Cylinder, Sphere, Cone, Dome, Capsule };
SC_ENUM_NAMES(MeshShape, Box, Wedge, Cylinder, Sphere, Cone, Dome, Capsule)

/// Shapes with a mesh of their own; a capsule is drawn as a cylinder and two domes.
constexpr int kMeshShapeCount = 6;

}  // namespace sc
