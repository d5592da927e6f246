/*
 * Checks how colliders on a Rigidbody's object and on its children join into one body, and how
 * that body follows changes to its parts. MakeCar builds a two-box car whose centre of mass, cast
 * hits and callbacks the first three tests read. The last test drops a capsule and a convex hull
 * instead. After a part is added, moved, disabled or destroyed, the scene is stepped before the
 * new centre of mass is read.
 */
#include "platform/physics/body_shape.h"

#include "physics_scene.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"

namespace sc::test {
namespace {

// A car-like body: the Rigidbody on the root, two boxes of 1 and 3 cubic metres on children.
struct CompoundCar {
    GameObject& root;
    GameObject& front;
    GameObject& back;
};

// Box is called without a mass, so the children get colliders but no Rigidbody and belong to the
// root's. Their local positions are set after SetParent and so count from the root: with the root
// at (0, 3, 0), the front is centred at (0, 3, 1) and the back at (0, 3, -2).
CompoundCar MakeCar(PhysicsScene& scene, Vec3 at) {
    GameObject& root = GameObject::Create("Car");
    root.transform().SetPosition(at);
    root.AddComponent<Rigidbody>().SetMass(4);
    GameObject& front = scene.Box("Front", Vec3(0), Vec3(1));
    front.transform().SetParent(&root.transform(), false);
    front.transform().SetLocalPosition(Vec3(0, 0, 1));
    GameObject& back = scene.Box("Back", Vec3(0), Vec3(1, 1, 3));
    back.transform().SetParent(&root.transform(), false);
    back.transform().SetLocalPosition(Vec3(0, 0, -2));
    return {root, front, back};
}

TEST(BodyShapeTest, ChildCollidersMakeOneBodyWithTheirCentreOfMass) {
    PhysicsScene scene;
    CompoundCar car = MakeCar(scene, Vec3(0, 3, 0));
    Rigidbody& body = Body(car.root);
    scene.Step();
    EXPECT_EQ(scene.world.dynamics().getNumCollisionObjects(), 1);
    EXPECT_EQ(car.front.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
    EXPECT_EQ(car.back.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
    const Vec3 com = body.centerOfMass();  // (1 * 1 + 3 * -2) / 4
    EXPECT_NEAR(com.z, -1.25f, 1e-4f);
    EXPECT_NEAR(com.x, 0, 1e-5f);
    // Both parts are level with the root, so the heights agree however far the step let the car
    // fall.
    EXPECT_NEAR(body.worldCenterOfMass().y, car.root.transform().position().y, 1e-4f);

    body.SetCenterOfMass(Vec3(0, -0.5f, 0));
    EXPECT_NEAR(body.worldCenterOfMass().y, car.root.transform().position().y - 0.5f, 1e-4f);
    body.ResetCenterOfMass();
    EXPECT_NEAR(body.centerOfMass().z, -1.25f, 1e-4f);
}

TEST(BodyShapeTest, HitsAndContactsNameThePartAndReachTheBody) {
    PhysicsScene scene;
    scene.Ground();
    CompoundCar car = MakeCar(scene, Vec3(0, 1, 0));
    Recorder& rootLog = car.root.AddComponent<Recorder>();
    Recorder& backLog = car.back.AddComponent<Recorder>();
    Recorder& frontLog = car.front.AddComponent<Recorder>();

    RaycastHit hit;
    // No step has run yet, so the cast must already see the new car. At z = 1 the ray meets the
    // front box, which spans 0.5 to 1.5; the hit names the part's collider but carries the root's
    // body and transform.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 1), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->name(), "Front");
    EXPECT_EQ(hit.rigidbody.get(), &Body(car.root));
    EXPECT_EQ(hit.transform.get(), &car.root.transform());
    ASSERT_TRUE(Physics::SphereCast(Vec3(0, 5, -2.5f), 0.2f, Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->name(), "Back");
    car.back.SetLayer(8);
    // The mask leaves out layer 8, so the ray passes through the back box and meets the floor 5 m
    // down, within its 10 m range.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, -2), Vec3(0, -1, 0), hit, 10, ~(1 << 8)));
    EXPECT_EQ(hit.collider->name(), "Ground");

    scene.Step(60);
    EXPECT_EQ(backLog.Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(frontLog.Count("CollisionEnter Ground"), 1);
    EXPECT_EQ(rootLog.Count("CollisionEnter Ground"), 2);  // once for each part
    EXPECT_NEAR(car.root.transform().position().y, 0.5f, 0.05f);
}

TEST(BodyShapeTest, PartsAddedAndRemovedAtRunTimeReshapeTheBody) {
    PhysicsScene scene;
    CompoundCar car = MakeCar(scene, Vec3(0));
    Rigidbody& body = Body(car.root);
    Body(car.root).SetUseGravity(false);
    scene.Step();
    // car.back must not be used after this; the front box alone now sets the centre, at z = 1.
    Destroy(car.back);
    scene.Step(2);
    EXPECT_NEAR(body.centerOfMass().z, 1, 1e-4f);
    car.front.transform().SetLocalPosition(Vec3(0, 0, 3));
    scene.Step();
    EXPECT_NEAR(body.centerOfMass().z, 3, 1e-4f);
    car.front.GetComponent<BoxCollider>()->SetEnabled(false);
    scene.Step();
    // With no enabled collider left, the centre of mass falls back to the body's origin.
    EXPECT_EQ(body.centerOfMass(), Vec3(0));
    car.root.transform().SetLocalScale(Vec3(2));
    car.front.GetComponent<BoxCollider>()->SetEnabled(true);
    scene.Step();
    EXPECT_NEAR(car.front.GetComponent<BoxCollider>()->bounds().size.x, 2, 0.1f);
    EXPECT_NEAR(body.worldCenterOfMass().z, 6, 1e-3f);  // the child sits at 3 * 2
}

TEST(BodyShapeTest, ShapesOfEveryKindRestOnTheGround) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& capsule = GameObject::Create("Capsule");
    capsule.transform().SetPosition(Vec3(0, 3, 0));
    CapsuleCollider& c = capsule.AddComponent<CapsuleCollider>();
    c.SetRadius(0.5f);
    c.SetHeight(3);
    // Direction 2 lays the capsule along z, so it rests at its radius, 0.5, where an upright one
    // would stand at 1.5.
    c.SetDirection(2);
    capsule.AddComponent<Rigidbody>();
    GameObject& hull = GameObject::Create("Hull");
    hull.transform().SetPosition(Vec3(4, 3, 0));
    // The pyramid's base is at local y = 0, so the object's own origin comes to rest at floor
    // level.
    hull.AddComponent<MeshCollider>().SetConvexPoints(
        {Vec3(-1, 0, -1), Vec3(1, 0, -1), Vec3(1, 0, 1), Vec3(-1, 0, 1), Vec3(0, 1, 0)});
    hull.AddComponent<Rigidbody>();
    scene.Step(150);
    EXPECT_NEAR(capsule.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(hull.transform().position().y, 0.0f, 0.05f);
    EXPECT_NEAR(c.bounds().size.z, 3, 0.1f);
}

}  // namespace
}  // namespace sc::test
