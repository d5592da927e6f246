/*
 * Turns a renderer's main shape and its extra parts into world-space instances appended to the
 * caller's list. The object's world matrix places each part's centre and rotation, and the part's
 * size then scales the unit shape.
 */
#include "platform/render/draw_instance.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace sc {
namespace {

void AppendPart(const MeshRenderer& renderer, const Mat4& world, const MeshPart& part,
                std::vector<DrawInstance>& out) {
    const DrawInstance base{MeshShape::Box,        Mat4(1),       renderer.PartColor(part),
                            renderer.texture(),    renderer.castShadows, part.emissive,
                            renderer.detail};
    // The size stays out of this frame because the three pieces of a capsule each need a different
    // scale.
    const Mat4 frame = world * TRS(part.center, part.rotation, Vec3(1));
    if (part.shape != MeshShape::Capsule) {
        DrawInstance instance = base;
        instance.shape = part.shape;
        instance.model = frame * glm::scale(Mat4(1), part.size);
        out.push_back(instance);
        return;
    }
    // A capsule: a cylinder between two domes as wide as it is, their flat sides on its ends.
    const float width = std::min(part.size.x, part.size.z);
    // Size (1, 3, 1) gives a body 2 high with domes at y = -1 and 1. A capsule no taller than its
    // width gets a body of height 0, and the domes meet at the centre.
    const float body = std::max(part.size.y - width, 0.0f);
    DrawInstance middle = base;
    middle.shape = MeshShape::Cylinder;
    middle.model = frame * glm::scale(Mat4(1), Vec3(part.size.x, body, part.size.z));
    out.push_back(middle);
    for (float end : {-0.5f, 0.5f}) {
        DrawInstance cap = base;
        cap.shape = MeshShape::Dome;
        // The quaternion's w comes first, so (0, 1, 0, 0) is a half turn about x.
        const Quat outward = end > 0 ? Quat(1, 0, 0, 0) : Quat(0, 1, 0, 0);  // the lower one upside down
        cap.model = frame * TRS(Vec3(0, end * body, 0), outward,
                                Vec3(part.size.x, width, part.size.z));
        out.push_back(cap);
    }
}

}  // namespace

void AppendDrawInstances(const MeshRenderer& renderer, std::vector<DrawInstance>& out) {
    const Mat4 world = renderer.transform().localToWorldMatrix();
    if (renderer.drawMainShape) AppendPart(renderer, world, renderer.mainPart(), out);
    for (const MeshPart& part : renderer.parts) AppendPart(renderer, world, part, out);
}

}  // namespace sc
