// Moving bodies are drawn between their last two physics steps, so that motion is smooth at any
// frame rate, and the simulation never sees the poses drawn.

#include <cmath>
#include <functional>
#include <vector>

#include "physics_scene.h"
#include "platform/physics/body_state_hash.h"

namespace sc::test {
namespace {

// Calls `look` in every LateUpdate, where the frame's poses are the ones drawn.
class LateLook final : public Component {
public:
    std::function<void()> look;
    void LateUpdate() override { look(); }
};

constexpr double kFrame = 1.0 / 60;  // 60 frames a second over 50 steps a second

TEST(FrameView, AMovingBodyIsDrawnBetweenItsStepsAndAdvancesEveryFrame) {
    PhysicsScene scene;
    GameObject& ball = scene.Ball("Ball", Vec3(0, 5, 0), 0.5f, 1);
    Body(ball).SetUseGravity(false);
    Body(ball).SetVelocity(Vec3(0, 0, 6));
    std::vector<float> drawn, stepped;
    GameObject& eye = GameObject::Create("Eye");
    eye.AddComponent<LateLook>().look = [&] {
        drawn.push_back(ball.transform().position().z);
        stepped.push_back(Body(ball).position().z);
    };
    for (int frame = 0; frame < 60; ++frame) scene.engine.Frame(kFrame);
    for (size_t i = 2; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(drawn[i] - drawn[i - 1], 6 * kFrame, 1e-3f) << "steady: 0.1 m every frame";
        EXPECT_LE(drawn[i], stepped[i] + 1e-5f) << "never ahead of the last step";
        EXPECT_GE(drawn[i], stepped[i] - 6 * 0.02f - 1e-5f) << "nor behind its start";
    }
    int repeats = 0;
    for (size_t i = 1; i < stepped.size(); ++i) repeats += stepped[i] == stepped[i - 1];
    EXPECT_GE(repeats, 9) << "the stepped poses alone repeat one frame in six";
    EXPECT_EQ(ball.transform().position(), Body(ball).position())
        << "after the frame the transform holds the stepped pose again";
}

// A pile of bodies falling and bouncing on the ground for two seconds, with and without
// interpolation: the hash of every body's state.
uint64_t PileHash(RigidbodyInterpolation mode) {
    PhysicsScene scene;
    scene.Ground();
    std::vector<GameObject*> pile;
    for (int i = 0; i < 6; ++i) {
        GameObject& box = scene.Box("Box", Vec3(0.3f * i, 1 + 1.2f * i, 0.2f * i), Vec3(1), 2);
        Body(box).SetInterpolation(mode);
        Body(box).SetAngularVelocity(Vec3(0.5f * i, 0, 1));
        pile.push_back(&box);
    }
    for (int frame = 0; frame < 120; ++frame) {
        scene.engine.Frame(kFrame);
        for (GameObject* box : pile)
            EXPECT_EQ(box->transform().position(), Body(*box).position()) << frame;
    }
    return BodyStateHash();
}

TEST(FrameView, TheDrawnPosesNeverChangeTheSimulation) {
    EXPECT_EQ(PileHash(RigidbodyInterpolation::Interpolate),
              PileHash(RigidbodyInterpolation::None));
}

TEST(FrameView, AMoveMadeWhileDrawnStands) {
    PhysicsScene scene;
    GameObject& ball = scene.Ball("Ball", Vec3(0, 5, 0), 0.5f, 1);
    Body(ball).SetUseGravity(false);
    Body(ball).SetVelocity(Vec3(0, 0, 6));
    scene.engine.Frame(kFrame);
    scene.engine.Frame(kFrame);
    GameObject& eye = GameObject::Create("Eye");
    eye.AddComponent<LateLook>().look = [&] { ball.transform().SetPosition(Vec3(0, 20, 0)); };
    scene.engine.Frame(kFrame);
    EXPECT_EQ(ball.transform().position(), Vec3(0, 20, 0)) << "the teleport is not undone";
    eye.SetActive(false);
    scene.engine.Frame(kFrame);
    EXPECT_NEAR(Body(ball).position().y, 20, 1e-4f) << "and the body carries on from there";
}

}  // namespace
}  // namespace sc::test
