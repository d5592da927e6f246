/*
 * Checks the triangle meshes behind the shapes, the draw instances a renderer expands into, and
 * the counter that tells of changes to static renderers. The mesh test needs no engine, while the
 * other two create one to hold game objects. Together they pin down the conventions a shape must
 * keep: unit size, unit normals, outward winding, and the dome's flat side at its origin.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/draw_instance.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"

namespace sc {
namespace {

TEST(MeshData, EveryShapeFillsTheUnitBoxWithOutwardTriangles) {
    for (MeshShape shape :
         {MeshShape::Box, MeshShape::Wedge, MeshShape::Cylinder, MeshShape::Sphere,
          MeshShape::Cone, MeshShape::Dome}) {
        SCOPED_TRACE(std::string(EnumName(shape)));
        const MeshData mesh = BuildShapeMesh(shape);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // The bounds start inside out, so the first vertex replaces both.
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
        }
        // A dome fills only the upper half of the box, from y = 0 to 0.5, so its base sits at the
        // origin.
        const Vec3 bottom(-0.5f, shape == MeshShape::Dome ? 0.0f : -0.5f, -0.5f);
        EXPECT_NEAR(glm::distance(lo, bottom), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(hi, Vec3(0.5f)), 0, 1e-4f);
        // Every shape is convex, so each face turns away from the middle of its corners.
        Vec3 inside(0);
        for (const MeshVertex& v : mesh.vertices)
            inside += v.position / float(mesh.vertices.size());
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
            const Vec3 a = mesh.vertices[mesh.indices[i]].position,
                       b = mesh.vertices[mesh.indices[i + 1]].position,
                       c = mesh.vertices[mesh.indices[i + 2]].position;
            // Points out of the solid when the corners run anticlockwise seen from outside. A
            // triangle with two corners swapped gives a negative dot product below, and one
            // without area gives zero, so both fail.
            const Vec3 facing = glm::cross(b - a, c - a);
            EXPECT_GT(glm::dot(facing, (a + b + c) / 3.0f - inside), 0) << "triangle " << i / 3;
        }
    }
}

TEST(MeshData, ACapsuleIsDrawnAsACylinderBetweenTwoDomes) {
    Engine engine;
    MeshRenderer& renderer = GameObject::Create("Bollard").AddComponent<MeshRenderer>();
    renderer.transform().SetPosition(Vec3(0, 10, 0));
    renderer.shape = MeshShape::Capsule;
    renderer.size = Vec3(1, 3, 1);
    // The part's offset is relative to the renderer: 2 above a renderer at y = 10 puts it at 12.
    renderer.parts.push_back(
        MeshPart{MeshShape::Box, Vec3(0, 2, 0), Quat(1, 0, 0, 0), Vec3(2), Color::red});
    renderer.color = Color{0.5f, 0.5f, 0.5f, 1};
    std::vector<DrawInstance> out;
    AppendDrawInstances(renderer, out);
    // Three instances for the capsule itself, followed by one for the extra part.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].shape, MeshShape::Cylinder);
    // glm matrices are indexed by column, then row, so model[1][1] is the y scale and model[3][1]
    // the y position.
    EXPECT_NEAR(out[0].model[1][1], 2, 1e-5f) << "the straight part: 3 m less one width";
    EXPECT_EQ(out[1].shape, MeshShape::Dome);
    // The straight part is 2 m long around y = 10, so it runs from 9 to 11, and each dome's base
    // sits on one of its ends.
    EXPECT_NEAR(out[1].model[3][1], 9, 1e-5f);
    EXPECT_NEAR(out[1].model[1][1], -1, 1e-5f) << "the lower dome bulges down";
    EXPECT_NEAR(out[2].model[3][1], 11, 1e-5f);
    EXPECT_NEAR(out[2].model[1][1], 1, 1e-5f);
    EXPECT_EQ(out[3].shape, MeshShape::Box);
    EXPECT_NEAR(out[3].model[3][1], 12, 1e-5f);
    EXPECT_EQ(out[3].color, (Color{0.5f, 0, 0, 1})) << "a part's colour times the renderer's";
}

TEST(MeshData, StaticRenderersTellTheBatchesWhenTheyMoveOrGo) {
    Engine engine;
    GameObject& piece = GameObject::Create("Piece");
    MeshRenderer& renderer = piece.AddComponent<MeshRenderer>();
    renderer.isStatic = true;
    // Read after the renderer is made static, so the setup does not count as a change.
    uint64_t seen = MeshRenderer::staticGeneration();
    // Tells whether the generation differs from the last one seen and then remembers it, so each
    // call covers only what happened since the previous call.
    auto changed = [&] {
        const bool moved = MeshRenderer::staticGeneration() != seen;
        seen = MeshRenderer::staticGeneration();
        return moved;
    };
    piece.transform().SetPosition(Vec3(1, 0, 0));
    EXPECT_TRUE(changed());
    // Nothing happened in between, so the generation must hold still; reading it is not a change.
    EXPECT_FALSE(changed());
    piece.SetActive(false);
    EXPECT_TRUE(changed());
    piece.SetActive(true);
    EXPECT_TRUE(changed());
    renderer.MarkChanged();
    EXPECT_TRUE(changed());
}

}  // namespace
}  // namespace sc
