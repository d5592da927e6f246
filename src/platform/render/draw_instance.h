#pragma once
// One shape to draw this frame, in world space: what the renderers' parts turn into.

#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh_shape.h"
#include "platform/ui/texture.h"

namespace sc {

class MeshRenderer;

struct DrawInstance {
    MeshShape shape = MeshShape::Box;  ///< never Capsule: capsules come out as three shapes
    Mat4 model{1};                     ///< unit shape to world
    Color color = Color::white;
    const Texture* texture = nullptr;
    bool castShadows = true;
    bool emissive = false;  ///< drawn in its own colour, unlit (lamps, glow, lit windows)
    bool detail = false;    ///< its renderer's `detail`

    /// Drawn blended over the opaque scene (water, glass): its colour's alpha is below 1.
    bool translucent() const { return color.a < 0.999f; }
};

/// The parts of one renderer, appended to `out`.
void AppendDrawInstances(const MeshRenderer& renderer, std::vector<DrawInstance>& out);

}  // namespace sc
