/*
 * Checks which trigger and collision callbacks reach which objects as bodies touch, part, sleep,
 * or are rebuilt, disabled and destroyed. Each test builds a PhysicsScene, puts Recorders on the
 * objects of interest, steps, and compares their logs. Many compare the whole log, so a repeated
 * or unexpected event fails as surely as a missing one. Recorders are added before the first step,
 * so that they hear the first contact.
 */
#include "platform/physics/contact_tracker.h"

#include <cmath>

#include "physics_scene.h"

namespace sc::test {
namespace {

struct TriggerCase {
    const char* name;
    bool kinematic;
};

// Runs the same crossing with a dynamic body driven by its velocity and a kinematic one driven by
// MovePosition.
class TriggerTest : public ::testing::TestWithParam<TriggerCase> {};

// A body crosses a static trigger: one enter and one exit, to both objects.
TEST_P(TriggerTest, EnterAndExitOnceEach) {
    PhysicsScene scene;
    GameObject& zone = scene.Box("Zone", Vec3(0), Vec3(2));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Recorder& zoneLog = zone.AddComponent<Recorder>();
    GameObject& car = scene.Box("Car", Vec3(-4, 0, 0), Vec3(1), 1);
    Recorder& carLog = car.AddComponent<Recorder>();
    Rigidbody& body = Body(car);
    body.SetUseGravity(false);
    body.SetIsKinematic(GetParam().kinematic);
    // Either way the car moves 0.1 m a step, 8 m in all, from x = -4 to 4. The zone and the car
    // overlap while x is between -1.5 and 1.5, so the car is well clear at both ends.
    for (int i = 0; i < 80; ++i) {
        if (GetParam().kinematic)
            body.MovePosition(body.position() + Vec3(0.1f, 0, 0));
        else
            body.SetVelocity(Vec3(5, 0, 0));
        scene.Step();
    }
    EXPECT_GT(car.transform().position().x, 3.0f);
    EXPECT_EQ(zoneLog.log, (std::vector<std::string>{"TriggerEnter Car", "TriggerExit Car"}));
    EXPECT_EQ(carLog.log, (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
}

INSTANTIATE_TEST_SUITE_P(Bodies, TriggerTest,
                         ::testing::Values(TriggerCase{"Dynamic", false}, TriggerCase{"Kinematic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The door is placed through its transform, with no MovePosition and no velocity, so the physics
// has to notice the new pose by itself. At y = 5 it is clear of the zone, whose top is at 1; at
// the origin it is inside.
TEST(ContactTrackerTest, KinematicMovedByTransformFiresStaticTrigger) {
    PhysicsScene scene;
    GameObject& zone = scene.Box("Zone", Vec3(0), Vec3(2));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Recorder& zoneLog = zone.AddComponent<Recorder>();
    GameObject& door = scene.Box("Door", Vec3(0, 5, 0), Vec3(1), 1);
    Body(door).SetIsKinematic(true);
    scene.Step(3);
    door.transform().SetPosition(Vec3(0));
    scene.Step(3);
    door.transform().SetPosition(Vec3(0, 5, 0));
    scene.Step(3);
    EXPECT_EQ(zoneLog.log, (std::vector<std::string>{"TriggerEnter Door", "TriggerExit Door"}));
}

TEST(ContactTrackerTest, CollisionEnterAndExitOnceWithTheImpactSpeed) {
    PhysicsScene scene;
    GameObject& ground = scene.Ground();
    Recorder& groundLog = ground.AddComponent<Recorder>();
    const float height = 5;
    // The centre starts one radius above the drop height, so the ball's underside falls exactly 5
    // m and lands at about 9.9 m/s after one second of the two simulated.
    GameObject& ball = scene.Ball("Ball", Vec3(0, height + 0.5f, 0), 0.5f, 1);
    Recorder& ballLog = ball.AddComponent<Recorder>();
    scene.Step(100);
    // Resting on the ground for the remaining second must add no further entry.
    EXPECT_EQ(ballLog.log, std::vector<std::string>{"CollisionEnter Ground"});
    EXPECT_EQ(groundLog.log, std::vector<std::string>{"CollisionEnter Ball"});
    // Falling from rest, the speed at impact is sqrt(2 g h), to within one step of gravity.
    EXPECT_NEAR(ballLog.last.relativeSpeed(), std::sqrt(2 * kG * height), kG * kDt);
    EXPECT_GT(ballLog.last.relativeVelocity.y, 0);  // the ground comes up at the falling ball
    ASSERT_FALSE(ballLog.last.contacts.empty());
    EXPECT_NEAR(ballLog.last.contacts[0].normal.y, 1, 1e-3f);  // from the ground to the ball
    EXPECT_NEAR(ballLog.last.contacts[0].point.y, 0, 0.1f);
    EXPECT_EQ(ballLog.last.gameObject.get(), &ground);
    // Each side's collision describes the other one, so the ground's record holds the ball's body.
    EXPECT_EQ(groundLog.last.rigidbody.get(), &Body(ball));

    // Three steps of falling from y = 10 cover only centimetres, so the ball is still in the air
    // when the logs are read.
    ball.transform().SetPosition(Vec3(0, 10, 0));
    scene.Step(3);
    EXPECT_EQ(ballLog.log, (std::vector<std::string>{"CollisionEnter Ground", "CollisionExit Ground"}));
    EXPECT_EQ(groundLog.Count("CollisionExit Ball"), 1);
}

// Falling asleep, being remade and changing mass must not end the crate's contact with the ground:
// losing the pair in any of them would log an exit or a second enter.
TEST(ContactTrackerTest, SleepingAndRebuiltBodiesKeepTheirContacts) {
    PhysicsScene scene;
    GameObject& ground = scene.Ground();
    Recorder& groundLog = ground.AddComponent<Recorder>();
    Rigidbody& crate = Body(scene.Box("Crate", Vec3(0, 0.5f, 0), Vec3(1), 5));
    scene.Step(200);
    // Without this check the test could pass with a crate that never slept.
    ASSERT_TRUE(crate.IsSleeping());
    crate.SetCenterOfMass(Vec3(0, -0.2f, 0));  // remakes the body
    scene.Step(200);
    crate.WakeUp();
    crate.SetMass(8);
    scene.Step(10);
    EXPECT_EQ(groundLog.log, std::vector<std::string>{"CollisionEnter Crate"});
}

TEST(ContactTrackerTest, TriggerOnABodyReportsToTheBodyToo) {
    PhysicsScene scene;
    GameObject& wall = scene.Box("Wall", Vec3(0, 0, 5), Vec3(4, 4, 0.5f));
    Recorder& wallLog = wall.AddComponent<Recorder>();
    GameObject& car = scene.Box("Car", Vec3(0), Vec3(1), 1);
    Recorder& carLog = car.AddComponent<Recorder>();
    // The sensor has no Rigidbody of its own and belongs to the car's through its parent. It sits
    // 3 m ahead, clear of the car's own box, which ends at z = 0.5.
    GameObject& sensor = scene.Box("Sensor", Vec3(0), Vec3(0.5f));
    sensor.transform().SetParent(&car.transform(), false);
    sensor.transform().SetLocalPosition(Vec3(0, 0, 3));
    sensor.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Recorder& sensorLog = sensor.AddComponent<Recorder>();
    Body(car).SetUseGravity(false);
    Body(car).SetVelocity(Vec3(0, 0, 2));
    scene.Step(50);  // the sensor reaches the wall after 1.5 m; the car never does
    // The way back is as long as the way out, 2 m, so the sensor ends 1.5 m clear of the wall
    // again.
    Body(car).SetVelocity(Vec3(0, 0, -2));
    scene.Step(50);
    const std::vector<std::string> both{"TriggerEnter Wall", "TriggerExit Wall"};
    EXPECT_EQ(sensorLog.log, both);
    EXPECT_EQ(carLog.log, both);
    // The wall hears of the sensor's collider by name, and only once, although two objects on the
    // other side are told.
    EXPECT_EQ(wallLog.log, (std::vector<std::string>{"TriggerEnter Sensor", "TriggerExit Sensor"}));
    EXPECT_EQ(sensor.GetComponent<BoxCollider>()->attachedRigidbody(), &Body(car));
}

TEST(ContactTrackerTest, KinematicAndStaticSolidsDoNotCollide) {
    PhysicsScene scene;
    Recorder& groundLog = scene.Ground().AddComponent<Recorder>();
    // The lift's underside is at y = -0.1, so it overlaps the floor from the start and an empty
    // log can't come from a lack of contact.
    GameObject& lift = scene.Box("Lift", Vec3(0, 0.4f, 0), Vec3(1), 1);
    Body(lift).SetIsKinematic(true);
    scene.Step(5);
    EXPECT_TRUE(groundLog.log.empty());
}

TEST(ContactTrackerTest, IgnoredLayersPassThrough) {
    PhysicsScene scene;
    scene.Ground();
    // The ball starts 0.1 m above the floor and would land within the 0.8 s simulated if the
    // layers still collided.
    GameObject& ghost = scene.Ball("Ghost", Vec3(0, 0.6f, 0), 0.5f, 1);
    ghost.SetLayer(9);
    Physics::IgnoreLayerCollision(0, 9);
    scene.Step(40);
    EXPECT_LT(ghost.transform().position().y, -1.0f);
    // The rule is set through a static call and not through the scene, so the test takes it back
    // itself.
    Physics::IgnoreLayerCollision(0, 9, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 9));
}

// Callbacks may destroy and disable things; a pair whose collider left ends without an exit.
class Destroyer final : public Component {
public:
    // Chooses between removing the object inside the callback and leaving it to Destroy, which
    // lets the remaining callbacks for it run first.
    bool immediate = false;
    void OnTriggerEnter(Collider& other) override {
        if (immediate)
            Engine::Current().DestroyImmediate(other.gameObject());
        else
            Destroy(other.gameObject());
    }
};

TEST(ContactTrackerTest, CallbacksMayDestroyTheOtherObject) {
    for (bool immediate : {false, true}) {
        PhysicsScene scene;
        GameObject& zone = scene.Box("Zone", Vec3(0), Vec3(4));
        zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
        // The destroyer must be added before the recorder: callbacks run in that order, and the
        // counts below depend on it.
        zone.AddComponent<Destroyer>().immediate = immediate;
        Recorder& zoneLog = zone.AddComponent<Recorder>();
        // The coins sit at x = -0.5, 0 and 0.5 with a radius of 0.2, so they don't touch each
        // other and all start inside the zone.
        for (int i = 0; i < 3; ++i) scene.Ball("Coin", Vec3(i * 0.5f - 0.5f, 0, 0), 0.2f, 1);
        scene.Step(5);
        // Find looks up by name, so null means that all three coins are gone.
        EXPECT_EQ(GameObject::Find("Coin"), nullptr) << immediate;
        EXPECT_EQ(zoneLog.Count("TriggerExit Coin"), 0);
        // Once a coin is gone at once, the recorder after the destroyer hears nothing of it.
        EXPECT_EQ(zoneLog.Count("TriggerEnter Coin"), immediate ? 0 : 3);
    }
}

TEST(ContactTrackerTest, DisabledColliderEndsItsPairsSilentlyAndReentersWhenEnabled) {
    PhysicsScene scene;
    GameObject& zone = scene.Box("Zone", Vec3(0), Vec3(4));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Recorder& zoneLog = zone.AddComponent<Recorder>();
    GameObject& car = scene.Box("Car", Vec3(0), Vec3(1), 1);
    Body(car).SetUseGravity(false);
    scene.Step(2);
    car.GetComponent<BoxCollider>()->SetEnabled(false);
    scene.Step(2);
    car.GetComponent<BoxCollider>()->SetEnabled(true);
    scene.Step(2);
    car.SetActive(false);
    scene.Step(2);
    // The second enter comes from enabling the collider again. Neither disabling the collider nor
    // deactivating the whole object logs an exit.
    EXPECT_EQ(zoneLog.log, (std::vector<std::string>{"TriggerEnter Car", "TriggerEnter Car"}));
}

TEST(ContactTrackerTest, CallbacksSkipDisabledComponents) {
    PhysicsScene scene;
    GameObject& zone = scene.Box("Zone", Vec3(0), Vec3(4));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Recorder& off = zone.AddComponent<Recorder>();
    // Both recorders sit on the same object and differ only in this flag, so the second one proves
    // that the event was sent.
    off.SetEnabled(false);
    Recorder& on = zone.AddComponent<Recorder>();
    scene.Ball("Ball", Vec3(0), 0.5f, 1);
    scene.Step(2);
    EXPECT_TRUE(off.log.empty());
    EXPECT_EQ(on.log, std::vector<std::string>{"TriggerEnter Ball"});
}

}  // namespace
}  // namespace sc::test
