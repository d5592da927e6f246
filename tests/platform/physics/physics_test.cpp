/*
 * Checks the Physics queries (rays, sphere casts and overlaps) against small scenes whose answers
 * can be worked out by hand. Each test builds a PhysicsScene, places shapes in it and then
 * queries, mostly without stepping, so a query has to see colliders as they stand at that moment.
 * The layer mask, the trigger setting and the length limit are varied on unchanged scenes to show
 * what each of them filters out.
 */
#include "platform/physics/physics.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "physics_scene.h"
#include "platform/physics/mesh_collider.h"

namespace sc::test {
namespace {

TEST(PhysicsTest, RaycastHitsARotatedBox) {
    PhysicsScene scene;
    GameObject& box = scene.Box("Box", Vec3(0), Vec3(2));
    box.transform().SetRotation(glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0)));
    RaycastHit hit;
    // The direction is 2 long, yet the distance is expected in metres: 5 - 1.414 = 3.586, not half
    // of it.
    ASSERT_TRUE(Physics::Raycast(Vec3(-5, 0, 0), Vec3(2, 0, 0), hit));
    // The corner of a 2 m cube turned 45 degrees lies sqrt(2) m from its centre.
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(hit.point.x, -std::sqrt(2.0f), 1e-3f);
    EXPECT_EQ(hit.collider.get(), box.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform.get(), &box.transform());
    EXPECT_EQ(hit.rigidbody.get(), nullptr);
    EXPECT_NEAR(glm::length(hit.normal), 1, 1e-4f);
    EXPECT_LT(hit.normal.x, 0);

    // A limit of 3 m ends short of the corner at 3.586 m, a ray 1.5 m up passes over the top face
    // at y = 1, and a zero direction counts as a miss.
    EXPECT_FALSE(Physics::Raycast(Vec3(-5, 0, 0), Vec3(1, 0, 0), 3.0f));
    EXPECT_FALSE(Physics::Raycast(Vec3(-5, 1.5f, 0), Vec3(1, 0, 0), hit));
    EXPECT_FALSE(Physics::Raycast(Vec3(-5, 0, 0), Vec3(0), hit));
}

TEST(PhysicsTest, SphereCastReportsHowFarTheCentreTravelled) {
    PhysicsScene scene;
    GameObject& ground = scene.Ground();
    GameObject& shelf = scene.Box("Shelf", Vec3(0, 2, 0), Vec3(2, 0.2f, 2));
    shelf.SetLayer(8);
    RaycastHit hit;
    // All layer bits but bit 8, which takes the shelf out of the query.
    const int groundOnly = ~(1 << 8);
    ASSERT_TRUE(Physics::SphereCast(Vec3(0, 5, 0), 0.5f, Vec3(0, -1, 0), hit, 10, groundOnly));
    EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);  // the sphere stops with its centre 0.5 m up
    EXPECT_NEAR(hit.point.y, 0, 2e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject().name(), ground.name());

    ASSERT_TRUE(Physics::SphereCast(Vec3(0, 5, 0), 0.5f, Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Shelf");
    // The shelf's top is at 2 + 0.1 = 2.1 m and the centre stops 0.5 m above it, so it travels 5 -
    // 2.6 = 2.4 m.
    EXPECT_NEAR(hit.distance, 5 - 2.1f - 0.5f, 2e-3f);

    // Reaching the ground takes 4.5 m of travel, so a limit of 4 misses it.
    EXPECT_FALSE(Physics::SphereCast(Vec3(0, 5, 0), 0.5f, Vec3(0, -1, 0), hit, 4, groundOnly));
    EXPECT_FALSE(Physics::SphereCast(Vec3(0, 5, 0), 0.5f, Vec3(0, -1, 0), hit, 10, 1 << 3));

    // A collider the sphere starts in is skipped; the one beyond is found.
    EXPECT_FALSE(Physics::SphereCast(Vec3(0, 0.2f, 0), 0.5f, Vec3(0, -1, 0), hit, 10, groundOnly));
    ASSERT_TRUE(Physics::SphereCast(Vec3(0, 2, 0), 0.5f, Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->name(), "Ground");
    EXPECT_NEAR(hit.distance, 1.5f, 2e-3f);
}

TEST(PhysicsTest, DefaultMaskSkipsIgnoreRaycastAndTriggers) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& hidden = scene.Box("Hidden", Vec3(0, 3, 0), Vec3(1));
    hidden.SetLayer(Layers::kIgnoreRaycast);
    GameObject& zone = scene.Box("Zone", Vec3(0, 6, 0), Vec3(1));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    RaycastHit hit;
    // Going down, the ray would meet the trigger at 6.5 m, the hidden box at 3.5 m and the ground
    // at 0; the defaults leave the ground alone.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->name(), "Ground");
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit, 20, Physics::kAllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->name(), "Zone");
    // All layers bring the hidden box back, but the trigger stays out unless asked for. Hits are
    // expected nearest first.
    const auto all = Physics::RaycastAll(Vec3(0, 10, 0), Vec3(0, -1, 0), 20, Physics::kAllLayers);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->name(), "Hidden");
    EXPECT_EQ(all[1].collider->name(), "Ground");
    EXPECT_LT(all[0].distance, all[1].distance);
}

TEST(PhysicsTest, MovedStaticColliderIsFoundWhereItNowIs) {
    PhysicsScene scene;
    GameObject& wall = scene.Box("Wall", Vec3(0), Vec3(1));
    // The step makes the world take in the wall at its first place. None follows the move, so a
    // stale pose would show in the queries.
    scene.Step();
    wall.transform().SetPosition(Vec3(0, 0, 10));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 10), Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    wall.transform().SetLocalScale(Vec3(1, 4, 1));
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 10), Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
    EXPECT_NEAR(wall.GetComponent<BoxCollider>()->bounds().size.y, 4, 0.1f);
}

TEST(PhysicsTest, OverlapSphereFindsTouchingColliders) {
    PhysicsScene scene;
    scene.Ball("Near", Vec3(1, 0, 0), 0.5f);
    scene.Ball("Far", Vec3(5, 0, 0), 0.5f, 1);
    GameObject& zone = scene.Box("Zone", Vec3(-1, 0, 0), Vec3(1));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    // Near reaches in to x = 0.5, inside the radius of 1, though its centre lies on the edge. Zone
    // overlaps as well but is a trigger.
    auto found = Physics::OverlapSphere(Vec3(0), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "Near");
    found = Physics::OverlapSphere(Vec3(0), 1, Physics::kAllLayers, QueryTriggerInteraction::Collide);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere(Vec3(5, 0, 0), 0.7f).size(), 1u);
}

TEST(PhysicsTest, StaticTriangleMeshIsHitOnItsTriangles) {
    PhysicsScene scene;
    GameObject& ramp = GameObject::Create("Ramp");
    // One sloped quad: from z = 0 at height 0 to z = 10 at height 5.
    ramp.AddComponent<MeshCollider>().SetMesh(
        {Vec3(-5, 0, 0), Vec3(5, 0, 0), Vec3(5, 5, 10), Vec3(-5, 5, 10)}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    // Half way along, the slope is 2.5 m high. The ray lands on the diagonal the two triangles
    // share, so a gap between them would be a miss.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 5), Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 10, 12), Vec3(0, -1, 0), hit));
}

}  // namespace
}  // namespace sc::test
