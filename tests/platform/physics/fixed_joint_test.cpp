/*
 * Checks that a FixedJoint holds a body in place or ties two together, and that it breaks under
 * too much load. The parameterised test hangs a lamp from a joint with no connected body and reads
 * the result from a Recorder and the joint itself; the other test joins two free boxes.
 */
#include "platform/physics/fixed_joint.h"

#include "physics_scene.h"

namespace sc::test {
namespace {

struct JointCase {
    float breakForce;  // newtons; the 1 kg body hangs with 9.81 N
    bool breaks;
};

class FixedJointTest : public ::testing::TestWithParam<JointCase> {};

// The load is the lamp's weight, 9.81 N, which lies between the two limits of 5 and 20. Once
// broken, the joint removes itself and the lamp falls almost 5 m in the second simulated.
TEST_P(FixedJointTest, BreaksAboveItsForceAndHoldsBelow) {
    PhysicsScene scene;
    GameObject& lamp = scene.Ball("Lamp", Vec3(0, 5, 0), 0.2f, 1);
    Recorder& log = lamp.AddComponent<Recorder>();
    lamp.AddComponent<FixedJoint>().SetBreakForce(GetParam().breakForce);
    scene.Step(50);
    if (GetParam().breaks) {
        ASSERT_EQ(log.log.size(), 1u);
        // The entry ends with the force as text, so only its start is compared.
        EXPECT_EQ(log.log[0].rfind("JointBreak ", 0), 0u);
        EXPECT_EQ(lamp.GetComponent<FixedJoint>(), nullptr);
        EXPECT_LT(lamp.transform().position().y, 4);
    } else {
        EXPECT_TRUE(log.log.empty());
        ASSERT_NE(lamp.GetComponent<FixedJoint>(), nullptr);
        EXPECT_NEAR(lamp.GetComponent<FixedJoint>()->currentForce().y, kG, 0.1f);
        EXPECT_NEAR(lamp.transform().position().y, 5, 1e-2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Forces, FixedJointTest,
                         ::testing::Values(JointCase{20, false}, JointCase{5, true}),
                         [](const auto& info) { return info.param.breaks ? "Breaks" : "Holds"; });

TEST(FixedJointTwoBodiesTest, HoldsTwoBodiesTogether) {
    PhysicsScene scene;
    GameObject& a = scene.Box("A", Vec3(0, 5, 0), Vec3(1), 1);
    GameObject& b = scene.Box("B", Vec3(0, 5, 2), Vec3(1), 1);
    Body(b).SetUseGravity(false);
    Body(a).SetUseGravity(false);
    a.AddComponent<FixedJoint>().SetConnectedBody(&Body(b));
    Body(a).SetVelocity(Vec3(1, 0, 0));
    scene.Step(25);
    // The push is off the pair's centre and also makes it spin, so the gap's length is checked,
    // not its direction.
    const Vec3 gap = b.transform().position() - a.transform().position();
    EXPECT_NEAR(glm::length(gap), 2, 1e-2f);
    // The pair's centre of mass carries on at half the speed: momentum is shared.
    const Vec3 centre = (a.transform().position() + b.transform().position()) * 0.5f;
    EXPECT_NEAR(centre.x, 0.5f * 25 * kDt, 1e-2f);
}

}  // namespace
}  // namespace sc::test
