/*
 * Checks how transforms act in a hierarchy: world poses, changes of parent, lookup by path,
 * sibling order and change notices. Each test gets a new Engine from the fixture, creates a few
 * objects, changes one and often reads the effect on another. Vectors are compared within a
 * tolerance, since rotated values carry rounding errors.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace sc::test {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    // GameObject::Create is static and is handed no engine, so the fixture keeps one alive for the
    // length of the test.
    Engine engine;
};

TEST_F(TransformTest, WorldPoseComposesThroughTheHierarchy) {
    GameObject& car = GameObject::Create("Car");
    GameObject& wheel = GameObject::Create("Wheel", &car.transform());
    car.transform().SetPosition({0, 1, 10});
    car.transform().SetRotation(Euler({0, 90, 0}));  // facing +x
    car.transform().SetLocalScale(Vec3(2));
    wheel.transform().SetLocalPosition({0, 0, 1});

    // The local offset (0, 0, 1) is doubled by the car's scale to (0, 0, 2), turned to (2, 0, 0)
    // and added to (0, 1, 10), which gives (2, 1, 10). InverseTransformPoint has to undo the scale
    // as well as the turn and the shift to get back to (0, 0, 1).
    ExpectNear(wheel.transform().position(), {2, 1, 10});
    ExpectNear(wheel.transform().forward(), {1, 0, 0});
    ExpectNear(car.transform().right(), {0, 0, -1});
    ExpectNear(car.transform().InverseTransformPoint(wheel.transform().position()), {0, 0, 1});

    car.transform().SetPosition({0, 1, 20});  // moving the parent moves the child
    ExpectNear(wheel.transform().position(), {2, 1, 20});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
    GameObject& platform = GameObject::Create("Platform");
    platform.transform().SetPositionAndRotation({5, 0, 0}, Euler({0, 0, 90}));
    GameObject& kept = GameObject::Create("Kept");
    GameObject& local = GameObject::Create("Local");
    kept.transform().SetPosition({1, 2, 3});
    local.transform().SetPosition({1, 2, 3});

    // The flag picks which pose survives. With true the world position stays and the local one is
    // worked out anew; with false the local numbers stay and are read in the parent's frame. There
    // the quarter turn about z takes (1, 2, 3) to (-2, 1, 3), and the platform's position makes it
    // (3, 1, 3).
    kept.transform().SetParent(&platform.transform(), true);
    local.transform().SetParent(&platform.transform(), false);
    ExpectNear(kept.transform().position(), {1, 2, 3});
    ExpectNear(local.transform().localPosition(), {1, 2, 3});
    ExpectNear(local.transform().position(), Vec3(5, 0, 0) + Euler({0, 0, 90}) * Vec3(1, 2, 3));
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B", &a.transform());
    // B is already a child of A, so this would close a loop. The call has to leave both links as
    // they were.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST_F(TransformTest, FindByPathAndSiblingOrder) {
    GameObject& car = GameObject::Create("Car");
    GameObject& wheels = GameObject::Create("Wheels", &car.transform());
    GameObject& fr = GameObject::Create("FR", &wheels.transform());
    GameObject& fl = GameObject::Create("FL", &wheels.transform());
    EXPECT_EQ(car.transform().Find("Wheels/FL"), &fl.transform());
    EXPECT_EQ(car.transform().Find("Wheels/XX"), nullptr);
    // An empty path has no step to take and yields the starting transform, while a name without a
    // match yields null.
    EXPECT_EQ(car.transform().Find(""), &car.transform());
    fl.transform().SetAsFirstSibling();
    EXPECT_EQ(wheels.transform().GetChild(0), &fl.transform());
    // FR was created first and stood at index 0 until FL was moved in front of it.
    EXPECT_EQ(fr.transform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ListenersHearChangesOfAncestors) {
    struct Counter : TransformListener {
        int moves = 0;
        void OnTransformChanged(Transform&) override { ++moves; }
    } counter;
    GameObject& root = GameObject::Create("Root");
    GameObject& body = GameObject::Create("Body", &root.transform());
    body.transform().AddListener(&counter);
    root.transform().SetPosition({0, 0, 1});
    body.transform().SetLocalRotation(Euler({10, 0, 0}));
    // One notice comes from the parent's move and one from the body's own rotation.
    EXPECT_EQ(counter.moves, 2);
    // The transform was given the address of a local object that dies before the fixture's engine,
    // so the listener must be taken off within the test.
    body.transform().RemoveListener(&counter);
    root.transform().SetPosition({0, 0, 2});
    EXPECT_EQ(counter.moves, 2);
}

}  // namespace
}  // namespace sc::test
