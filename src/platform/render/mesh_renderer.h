#pragma once
// Draws its object as a shape, or as several shapes together (a car body with a cabin, a
// ramp with rails):
//   { "type": "MeshRenderer", "shape": "Box", "size": [4, 0.5, 20], "color": [0.3, 0.3, 0.3],
//     "material": "asset:materials/road.json", "static": true,
//     "parts": [ { "shape": "Cylinder", "center": [0, 1, 0], "size": [1, 2, 1] } ] }
// The main shape and each part are placed in the object's frame; a part's colour multiplies
// the renderer's colour, which multiplies the material's. Static renderers (track pieces that
// never move) are merged into a few large batches; moving one rebuilds the batches.

#include <vector>

#include "platform/engine/asset_ref.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_shape.h"

namespace sc {

struct MeshPart {
    MeshShape shape = MeshShape::Box;
    Vec3 center{0};             ///< metres, in the object's frame
    Quat rotation{1, 0, 0, 0};  ///< in the object's frame (templates: Euler degrees)
    Vec3 size{1};               ///< metres along the part's own axes
    Color color = Color::white;  ///< an alpha below 1 draws the part see-through
    bool emissive = false;       ///< unlit: drawn in its own colour (lamps, glow, windows)

    static void Describe(Fields<MeshPart>& f) {
        f.add("shape", &MeshPart::shape).add("center", &MeshPart::center);
        f.add("rotation", &MeshPart::rotation)
            .add("size", &MeshPart::size)
            .add("color", &MeshPart::color)
            .add("emissive", &MeshPart::emissive);
    }
};

class MeshRenderer final : public Component, public TransformListener {
public:
    MeshShape shape = MeshShape::Box;
    Vec3 center{0};             ///< metres, in the object's frame
    Quat rotation{1, 0, 0, 0};  ///< in the object's frame (templates: Euler degrees)
    Vec3 size{1};               ///< metres along the shape's own axes
    bool drawMainShape = true;  ///< false: only the parts are drawn
    std::vector<MeshPart> parts;
    Color color = Color::white;
    AssetRef<Material> material;
    bool isStatic = false;  ///< "static" in templates
    bool castShadows = true;
    bool emissive = false;  ///< the main shape unlit
    /// Scenery whose small shapes (cacti, rocks, posts) may be left out far away, where they
    /// would be a few pixels in the fog: beyond the quality's detail distance.
    bool detail = false;

    /// The main shape as a part.
    MeshPart mainPart() const {
        return MeshPart{shape, center, rotation, size, Color::white, emissive};
    }
    /// The colour a part is drawn in: material x renderer x part.
    Color PartColor(const MeshPart& part) const;
    const Texture* texture() const { return material ? material->texture.get() : nullptr; }
    /// Tells the static batches that this renderer changed (colour, material, shapes).
    void MarkChanged();

    /// Changes whenever a static renderer appears, goes, moves or is marked changed.
    static uint64_t staticGeneration();
    /// Enabled renderers on active objects.
    static const std::vector<MeshRenderer*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged(Transform& transform) override;

    static void Describe(Fields<MeshRenderer>& f) {
        f.add("shape", &MeshRenderer::shape).add("center", &MeshRenderer::center);
        f.add("rotation", &MeshRenderer::rotation).add("size", &MeshRenderer::size);
        f.add("drawMainShape", &MeshRenderer::drawMainShape).add("parts", &MeshRenderer::parts);
        f.add("color", &MeshRenderer::color).add("material", &MeshRenderer::material);
        f.add("static", &MeshRenderer::isStatic).add("castShadows", &MeshRenderer::castShadows);
        f.add("emissive", &MeshRenderer::emissive).add("detail", &MeshRenderer::detail);
    }
};

}  // namespace sc
