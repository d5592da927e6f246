/*
 * Checks how a Rigidbody answers forces, setters, collisions and moves of its transform. Body
 * fetches the Rigidbody of an object that the scene made with a mass; the test then sets it up,
 * steps in units of kDt (0.02 s) and compares with a hand-worked value. Gravity is switched off
 * where it would blur the result. Several tests read a value before the first step on purpose, to
 * tell what takes effect at once from what waits for the step.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "physics_scene.h"

namespace sc::test {
namespace {

TEST(RigidbodyTest, FallsFreelyAsTheIntegratorPredicts) {
    PhysicsScene scene;
    Rigidbody& body = Body(scene.Ball("Ball", Vec3(0), 0.5f, 1));
    scene.Step(50);
    const float t = 50 * kDt;
    // Semi-implicit Euler: v_n = -g n dt and y_n = -g dt^2 n (n + 1) / 2, which is within
    // g dt t / 2 of the exact -g t^2 / 2.
    EXPECT_NEAR(body.velocity().y, -kG * t, 1e-3f);
    // The sum 1 + 2 + ... + 50 is 1275, times 0.0004 s^2 gives 0.51 g, against 0.5 g for the exact
    // fall. The next line allows for that 0.01 g.
    EXPECT_NEAR(body.position().y, -kG * kDt * kDt * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(body.position().y, -kG * t * t / 2, kG * kDt * t / 2 + 1e-3f);
    EXPECT_FLOAT_EQ(body.transform().position().y, body.position().y);
}

TEST(RigidbodyTest, ForceModesChangeVelocityByTheirUnits) {
    struct Case {
        ForceMode mode;
        float expected;  // m/s after one step of a push of 4 on a 2 kg body
    };
    // The expected speeds are 0.04, 0.08, 2 and 4 m/s: Force and Impulse divide by the mass, while
    // Force and Acceleration are scaled by the step.
    for (const Case& c : {Case{ForceMode::Force, 4.0f / 2 * kDt}, Case{ForceMode::Acceleration, 4 * kDt},
                          Case{ForceMode::Impulse, 4.0f / 2}, Case{ForceMode::VelocityChange, 4}}) {
        PhysicsScene scene;
        Rigidbody& body = Body(scene.Ball("Ball", Vec3(0), 0.5f, 2));
        body.SetUseGravity(false);
        body.AddForce(Vec3(4, 0, 0), c.mode);
        scene.Step();
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_NEAR(body.velocity().y, 0, 1e-6f);
    }
}

TEST(RigidbodyTest, ImpulseGivesVelocityOfImpulseOverMass) {
    PhysicsScene scene;
    Rigidbody& body = Body(scene.Box("Crate", Vec3(0), Vec3(1), 3));
    body.SetUseGravity(false);
    body.AddForce(Vec3(0, 0, 6), ForceMode::Impulse);
    // Read before any step: an impulse is in the velocity at once, 6 / 3 = 2 m/s, and the steps
    // must not add it again.
    EXPECT_NEAR(body.velocity().z, 2, 1e-6f);
    scene.Step(5);
    EXPECT_NEAR(body.velocity().z, 2, 1e-6f);
    EXPECT_NEAR(body.position().z, 2 * 5 * kDt, 1e-4f);
}

TEST(RigidbodyTest, DragDecaysVelocityByTheStepFormula) {
    PhysicsScene scene;
    Rigidbody& body = Body(scene.Ball("Ball", Vec3(0), 0.5f, 1));
    body.SetUseGravity(false);
    body.SetDrag(2);
    body.SetAngularDrag(1);
    body.SetVelocity(Vec3(10, 0, 0));
    body.SetAngularVelocity(Vec3(0, 5, 0));
    const int steps = 30;
    scene.Step(steps);
    // Each step divides the velocity by 1 + drag * dt, so 30 steps leave 10 / 1.04^30, about 3.08
    // m/s, and 5 / 1.02^30, about 2.76 rad/s.
    EXPECT_NEAR(body.velocity().x, 10 * std::pow(1 / (1 + 2 * kDt), steps), 1e-4f);
    EXPECT_NEAR(body.angularVelocity().y, 5 * std::pow(1 / (1 + 1 * kDt), steps), 1e-4f);
}

TEST(RigidbodyTest, AngularSpeedIsLimited) {
    PhysicsScene scene;
    Rigidbody& body = Body(scene.Ball("Ball", Vec3(0), 0.5f, 1));
    body.SetUseGravity(false);
    body.SetAngularDrag(0);
    body.SetAngularVelocity(Vec3(0, 50, 0));
    // The setter itself cuts 50 down to the limit of 7; no step has run yet.
    EXPECT_NEAR(glm::length(body.angularVelocity()), 7, 1e-4f);
    // The limit has to go up before the torque, or the 30 rad/s would be cut as well.
    body.SetMaxAngularVelocity(100);
    body.AddTorque(Vec3(0, 0, 30), ForceMode::VelocityChange);
    scene.Step();
    EXPECT_NEAR(body.angularVelocity().z, 30, 1e-3f);
}

TEST(RigidbodyTest, ExplosionFallsOffLinearlyWithDistance) {
    struct Case {
        float distance;
        float expected;  // m/s for a 1 kg body, impulse 10, radius 8
    };
    // The speeds are 7.5, 2.5 and 0 m/s. Distance counts to the ball's centre, not its surface,
    // and beyond the radius nothing is added.
    for (const Case& c : {Case{2, 10 * (1 - 2.0f / 8)}, Case{6, 10 * (1 - 6.0f / 8)}, Case{9, 0}}) {
        PhysicsScene scene;
        Rigidbody& body = Body(scene.Ball("Ball", Vec3(c.distance, 0, 0), 0.5f, 1));
        body.SetUseGravity(false);
        body.AddExplosionForce(10, Vec3(0), 8, 0, ForceMode::Impulse);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << c.distance;
        EXPECT_NEAR(body.velocity().y, 0, 1e-6f);
    }
}

TEST(RigidbodyTest, ExplosionUpwardsModifierLifts) {
    PhysicsScene scene;
    Rigidbody& body = Body(scene.Ball("Ball", Vec3(3, 0, 0), 0.5f, 1));
    body.SetUseGravity(false);
    // The modifier of 3 acts as if the blast came from 3 m lower, at (0, -3, 0). From there the
    // ball lies at 45 degrees, so the push splits evenly, 7.07 m/s each way.
    body.AddExplosionForce(10, Vec3(0), 0, 3, ForceMode::VelocityChange);  // radius 0: no fall-off
    EXPECT_NEAR(body.velocity().x, 10 / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(body.velocity().y, 10 / std::sqrt(2.0f), 1e-4f);
}

TEST(RigidbodyTest, ConstraintMask102MovesOnlyInZAndTurnsOnlyAboutX) {
    PhysicsScene scene;
    Rigidbody& body = Body(scene.Box("Car", Vec3(1, 2, 3), Vec3(1, 1, 2), 10));
    body.SetConstraints(102);
    body.SetAngularDrag(0);
    body.SetVelocity(Vec3(5, 5, 5));
    body.SetAngularVelocity(Vec3(1, 1, 1));
    // The held axes are cleared by the setters, ahead of any step.
    EXPECT_EQ(body.velocity(), Vec3(0, 0, 5));
    EXPECT_EQ(body.angularVelocity(), Vec3(1, 0, 0));
    for (int i = 0; i < 20; ++i) {
        body.AddForce(Vec3(30, 40, 50));
        body.AddTorque(Vec3(3, 4, 5));
        // The lever (0, 1, 1) turns this sideways force into a torque of (0, 10, -10), which acts
        // about the two held axes alone.
        body.AddForceAtPosition(Vec3(10, 0, 0), body.worldCenterOfMass() + Vec3(0, 1, 1));
        scene.Step();
    }
    EXPECT_FLOAT_EQ(body.position().x, 1);
    EXPECT_FLOAT_EQ(body.position().y, 2);  // gravity too is held
    // The starting 5 m/s alone carries it 2 m in 20 steps of 0.02 s, from z = 3 to 5.
    EXPECT_GT(body.position().z, 3.5f);
    const Quat q = body.rotation();
    EXPECT_GT(std::abs(q.x), 0.05f);
    EXPECT_NEAR(q.y, 0, 1e-5f);
    EXPECT_NEAR(q.z, 0, 1e-5f);
}

TEST(RigidbodyTest, KinematicSwitchedAtRunTime) {
    PhysicsScene scene;
    Rigidbody& body = Body(scene.Box("Block", Vec3(0, 10, 0), Vec3(1), 5));
    scene.Step(10);
    EXPECT_LT(body.position().y, 10);

    body.SetIsKinematic(true);
    const Vec3 held = body.position();
    // The ball is ten times heavier than the block and has a 2 m gap to cross at 10 m/s, so it
    // strikes after about 10 of the 30 steps.
    GameObject& ball = scene.Ball("Ball", held + Vec3(-3, 0, 0), 0.5f, 50);
    Body(ball).SetUseGravity(false);
    Body(ball).SetVelocity(Vec3(10, 0, 0));
    scene.Step(30);
    EXPECT_EQ(body.position(), held);  // neither falls nor is pushed
    EXPECT_LT(Body(ball).velocity().x, 5);  // the ball was stopped by it

    body.SetIsKinematic(false);
    scene.Step(10);
    // Ten steps from rest fall 55 * 0.0004 * kG = 0.022 kG, about 0.2 m.
    EXPECT_LT(body.position().y, held.y - 0.1f);
    EXPECT_LT(body.velocity().y, 0);
}

TEST(RigidbodyTest, KinematicBodyMovedByItsTransformPushesDynamicOnes) {
    PhysicsScene scene;
    scene.Ground();
    GameObject& pusher = scene.Box("Pusher", Vec3(0, 0.5f, 0), Vec3(1), 1);
    Body(pusher).SetIsKinematic(true);
    Rigidbody& crate = Body(scene.Box("Crate", Vec3(1.6f, 0.5f, 0), Vec3(1), 1));
    for (int i = 0; i < 25; ++i) {
        // A move of 0.05 m per step has to count as a speed of 2.5 m/s, not as a jump. The 0.6 m
        // gap closes after 12 steps, and the other 13 push the crate about 0.65 m.
        pusher.transform().Translate(Vec3(0.05f, 0, 0), Space::World);
        scene.Step();
    }
    EXPECT_NEAR(Body(pusher).velocity().x, 0.05f / kDt, 1e-3f);
    EXPECT_GT(crate.position().x, 1.6f + 0.5f);
}

TEST(RigidbodyTest, MovingKinematicBodyKeepsItsShapeUntilAPartMovesOnIt) {
    // Far from the origin, where world poses round worst; parts on the body and on a child.
    PhysicsScene scene;
    GameObject& arm = scene.Box("Arm", Vec3(20, 9.6f, 700), Vec3(0.6f, 6.8f, 0.6f), 1);
    Body(arm).SetIsKinematic(true);
    arm.AddComponent<BoxCollider>().SetCenter(Vec3(0, -7.6f, 0));
    GameObject& head = GameObject::Create("Head");
    head.transform().SetParent(&arm.transform(), false);
    head.transform().SetLocalPosition(Vec3(0, -3, 0));
    SphereCollider& ball = head.AddComponent<SphereCollider>();
    scene.Step();
    // The baseline is taken after the first step, which builds the body. From here on the arm
    // turns and travels while its parts stay put on it. Near z = 700 neighbouring floats are about
    // 0.00006 m apart, so a part's pose worked back from world space wavers; that must not count
    // as a change.
    const int built = scene.world.bodyRebuilds();
    for (int i = 0; i < 50; ++i) {
        arm.transform().Rotate(Vec3(0, 0, 3.7f));
        arm.transform().Translate(Vec3(0.3f, 0.1f, 0.2f), Space::World);
        scene.Step();
    }
    EXPECT_EQ(scene.world.bodyRebuilds(), built);
    RaycastHit hit;
    const Vec3 centre = head.transform().position();
    // The arm's box reaches 0.3 m from its axis and the sphere 0.5 m, so the ray meets the sphere
    // first.
    ASSERT_TRUE(Physics::Raycast(centre + Vec3(0, 0, -5), Vec3(0, 0, 1), hit, 10));
    EXPECT_NEAR(hit.point.z, centre.z - 0.5f, 1e-2f);  // the shape went with the body

    // A part that really moves on the body costs one rebuild, and a disabled collider another.
    head.transform().SetLocalPosition(Vec3(0, -4, 0));
    scene.Step();
    EXPECT_EQ(scene.world.bodyRebuilds(), built + 1);
    ball.SetEnabled(false);
    scene.Step();
    EXPECT_EQ(scene.world.bodyRebuilds(), built + 2);
}

TEST(RigidbodyTest, MovePositionOnKinematicFollowsAfterTheStep) {
    PhysicsScene scene;
    GameObject& platform = scene.Box("Platform", Vec3(0), Vec3(2, 0.2f, 2), 1);
    Rigidbody& body = Body(platform);
    body.SetIsKinematic(true);
    body.MovePosition(Vec3(0, 0, 1));
    // MovePosition sets a goal; the transform stays put until the step. Covering 1 m in 0.02 s
    // then reads as 50 m/s.
    EXPECT_EQ(platform.transform().position(), Vec3(0));
    scene.Step();
    EXPECT_NEAR(platform.transform().position().z, 1, 1e-5f);
    EXPECT_NEAR(body.velocity().z, 1 / kDt, 1e-2f);
}

TEST(RigidbodyTest, TeleportingTheTransformMovesTheBody) {
    PhysicsScene scene;
    GameObject& ball = scene.Ball("Ball", Vec3(0), 0.5f, 1);
    Rigidbody& body = Body(ball);
    body.SetUseGravity(false);
    body.SetVelocity(Vec3(1, 0, 0));
    scene.Step();
    ball.transform().SetPosition(Vec3(0, 20, 0));
    // The body reports the new place without a step in between.
    EXPECT_EQ(body.position(), Vec3(0, 20, 0));
    scene.Step();
    EXPECT_NEAR(ball.transform().position().x, kDt, 1e-5f);  // velocity kept
    EXPECT_NEAR(ball.transform().position().y, 20, 1e-5f);
}

TEST(RigidbodyTest, PointVelocityAddsTheSpin) {
    PhysicsScene scene;
    Rigidbody& body = Body(scene.Ball("Wheel", Vec3(0), 0.5f, 1));
    body.SetUseGravity(false);
    body.SetVelocity(Vec3(1, 0, 0));
    body.SetAngularVelocity(Vec3(0, 0, 2));
    // The spin adds (0, 0, 2) x (0, 0.5, 0) = (-1, 0, 0), which cancels the 1 m/s of travel.
    const Vec3 v = body.GetPointVelocity(Vec3(0, 0.5f, 0));
    EXPECT_NEAR(v.x, 1 - 2 * 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0, 1e-5f);
}

TEST(RigidbodyTest, RestingBodiesFallAsleepAndWake) {
    PhysicsScene scene;
    scene.Ground();
    Rigidbody& crate = Body(scene.Box("Crate", Vec3(0, 0.5f, 0), Vec3(1), 10));
    scene.Step(200);
    EXPECT_TRUE(crate.IsSleeping());
    EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
    // The push must wake the crate by itself: 500 / 10 = 50 m/s lifts it about 1 m in the next
    // step.
    crate.AddForce(Vec3(0, 500, 0), ForceMode::Impulse);
    EXPECT_FALSE(crate.IsSleeping());
    scene.Step();
    EXPECT_GT(crate.position().y, 0.6f);
}

TEST(RigidbodyTest, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    for (CollisionDetectionMode mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        PhysicsScene scene;
        scene.Box("Wall", Vec3(0, 0, 5), Vec3(10, 10, 0.1f));
        Rigidbody& bullet = Body(scene.Ball("Bullet", Vec3(0), 0.1f, 0.1f));
        bullet.SetUseGravity(false);
        bullet.SetCollisionDetectionMode(mode);
        // The ball stands at z = 4 and then 8, so it never overlaps the wall at 4.95 to 5.05 at
        // the end of a step; only a swept test can stop it.
        bullet.SetVelocity(Vec3(0, 0, 200));  // 4 m per step
        scene.Step(3);
        const bool through = bullet.position().z > 5;
        EXPECT_EQ(through, mode == CollisionDetectionMode::Discrete);
    }
}

TEST(RigidbodyTest, MassChangesAtRunTime) {
    PhysicsScene scene;
    Rigidbody& body = Body(scene.Ball("Ball", Vec3(0), 0.5f, 1));
    body.SetUseGravity(false);
    // This step runs with the old mass, so the change reaches a body already in use. The impulse
    // then gives 8 / 4 = 2 m/s, and the inertia is 0.4.
    scene.Step();
    body.SetMass(4);
    body.AddForce(Vec3(8, 0, 0), ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().x, 2, 1e-5f);
    EXPECT_NEAR(body.inertiaTensor().x, 0.4f * 4 * 0.25f, 1e-4f);  // solid sphere: 2/5 m r^2
}

TEST(RigidbodyTest, ColliderLeftWithoutItsBodyBecomesStatic) {
    PhysicsScene scene;
    GameObject& crate = scene.Box("Crate", Vec3(0, 5, 0), Vec3(1), 1);
    scene.Step(10);
    Destroy(Body(crate));
    scene.Step();
    // The height is read after the step that follows Destroy, once the removal has taken hold.
    const float y = crate.transform().position().y;
    scene.Step(10);
    EXPECT_EQ(crate.transform().position().y, y);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
}

TEST(RigidbodyTest, BadValuesAreIgnored) {
    PhysicsScene scene;
    Rigidbody& body = Body(scene.Ball("Ball", Vec3(0), 0.5f, 2));
    body.SetMass(-1);
    body.SetMass(NAN);
    body.SetDrag(-3);
    body.SetVelocity(Vec3(NAN, 0, 0));
    body.AddForce(Vec3(INFINITY, 0, 0));
    // The mass given at creation and the default drag survive. A single NaN let through would
    // spread from velocity to position in the step.
    EXPECT_EQ(body.mass(), 2);
    EXPECT_EQ(body.drag(), 0);
    scene.Step();
    EXPECT_TRUE(std::isfinite(body.position().x));
    EXPECT_NEAR(body.velocity().x, 0, 1e-6f);
}

}  // namespace
}  // namespace sc::test
