/*
 * Checks the follow camera's fixed rules and its movement, with a bare target object in place of a
 * car. The static rules for pitch, far clip and device tier run from tables of cases. The fixture
 * puts both camera components on one object, and most movement tests place the target, call Follow
 * with a sixtieth of a second and a game state, then compare positions. Only the impulse test runs
 * whole engine frames, because its effect ends by a timed call.
 */
#include "camera/gameplay_camera.h"

#include <gtest/gtest.h>

#include "camera/camera_components.h"
#include "camera/camera_trigger_object.h"
#include "core/checkpoint_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace sc::test {
namespace {

// A camera following a target object, stepped by hand.
class GameplayCameraTest : public ::testing::Test {
protected:
    GameplayCameraTest()
        : target(GameObject::Create("Target").transform()),
          view(GameObject::Create("Camera").AddComponent<Camera>()),
          camera(view.gameObject().AddComponent<GameplayCamera>()) {
        camera.target = &target;
        // The positions expected below are worked out from distance and Y rotation alone, with no
        // term for pitch.
        camera.rotationXAxis = 0;
    }

    // The follow camera's timed calls find their operations by its registered type.
    static void SetUpTestSuite() { RegisterCameraComponents(); }

    // Members are built in this order, which matters: the engine must exist before the objects are
    // created, and the Camera must be on its object before the GameplayCamera joins it.
    Log::Capture quiet;
    Engine engine;
    Transform& target;
    Camera& view;
    GameplayCamera& camera;
};

// Past a full turn, 360 is taken off or added before the limits apply: -400 becomes -40, while
// -100 is within a turn and is only clamped to -90. The 360 case has wide limits to show that the
// bound is strict; wrapping would give 0.
TEST(GameplayCameraRules, PitchWrapsByOneTurnThenClamps) {
    struct Case {
        float pitch, minimum, maximum, expected;
    } const cases[] = {
        {400, -90, 90, 40},   // one turn off, inside the limits
        {400, -90, 30, 30},   // one turn off, then clamped
        {100, -90, 90, 90},   // default limits
        {-400, -90, 90, -40},
        {-100, -90, 90, -90},
        {360, -360, 360, 360},  // exactly one turn stays
        {11, -90, 90, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        EXPECT_FLOAT_EQ(GameplayCamera::WrapAndClampPitch(c.pitch, c.minimum, c.maximum),
                        c.expected);
    }
}

// The trigger's tier is an upper limit: one set to Mid works on Low and Mid devices but not on
// High.
TEST(CameraTriggerObjectRules, ATriggerIsActiveOnItsTierAndTheTiersBelow) {
    struct Case {
        DeviceTier trigger, device;
        bool active;
    } const cases[] = {
        {DeviceTier::High, DeviceTier::Low, true},  {DeviceTier::High, DeviceTier::High, true},
        {DeviceTier::Mid, DeviceTier::Low, true},   {DeviceTier::Mid, DeviceTier::Mid, true},
        {DeviceTier::Mid, DeviceTier::High, false}, {DeviceTier::Low, DeviceTier::Low, true},
        {DeviceTier::Low, DeviceTier::Mid, false},
    };
    for (const Case& c : cases) {
        CameraTriggerObject trigger;
        trigger.deviceTier = c.trigger;
        EXPECT_EQ(trigger.ActiveOn(c.device), c.active)
            << EnumName(c.trigger) << " on " << EnumName(c.device);
        EXPECT_EQ(trigger.GetDeviceTier(), c.trigger);
    }
}

// The states with the long view are those in which the camera moves; the five at 10 are the same
// ones in which Follow leaves it standing.
TEST(GameplayCameraRules, FarClipByGameState) {
    struct Case {
        GameState state;
        float farClip;
    } const cases[] = {
        {GameState::Loading, 10},       {GameState::CutScene, 1500},
        {GameState::GamePlay, 1500},    {GameState::Paused, 10},
        {GameState::PreComplete, 1500}, {GameState::PreFail, 1500},
        {GameState::LevelComplete, 10}, {GameState::LevelFail, 10},
        {GameState::Respawn, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.state));
        EXPECT_EQ(GameplayCamera::FarClipFor(c.state), c.farClip);
    }
}

TEST_F(GameplayCameraTest, StateChangesSetTheFarClipOfTheCameraOnItsObject) {
    // The camera component is found on the follow camera's own object; the fixture never assigns
    // it.
    EXPECT_EQ(camera._camera.get(), &view);
    camera.UpdateCameraFarView(GameState::GamePlay);
    EXPECT_EQ(view.farClipPlane, 1500);
    camera.UpdateCameraFarView(GameState::Paused);
    EXPECT_EQ(view.farClipPlane, 10);
}

TEST_F(GameplayCameraTest, NormalViewSitsBehindAndToThePlusXSideWhateverTheCarsPitch) {
    camera.rotationYAxis = -45;
    camera.distance = 37.5f;
    // The offset comes from the camera's own rotation: 37.5 × sin 45° and 37.5 × cos 45° are both
    // 26.52, added to x = 3 and taken from z = 120. Turning the target must not swing the camera
    // round it.
    for (float carPitch : {0.f, 35.f, -80.f, 180.f}) {
        SCOPED_TRACE(carPitch);
        target.SetPositionAndRotation(Vec3(3, 5, 120), Euler(Vec3(carPitch, 0, 0)));
        camera.Follow(1.0f / 60, GameState::GamePlay);
        const Vec3 at = camera.transform().position();
        EXPECT_NEAR(at.x, 3 + 26.52f, 0.01f);
        EXPECT_NEAR(at.z, 120 - 26.52f, 0.01f);
    }
}

TEST_F(GameplayCameraTest, HeightEasesAtMoveSpeedAndHoldsAtZero) {
    camera.height = 10;
    target.SetPosition(Vec3(0, 2, 0));
    camera.transform().SetPosition(Vec3(0, 0, 0));
    // The goal is the target's 2 plus the height of 10, so 12. The step covers 6 / 60 = 0.1 of the
    // way from 0, which gives 1.2.
    camera.moveSpeed = 6;  // a tenth of the way per sixtieth of a second
    camera.Follow(1.0f / 60, GameState::GamePlay);
    EXPECT_NEAR(camera.transform().position().y, 1.2f, 1e-4f);

    // Speed 0 freezes only the height: y stays at 1.2 although the goal is now 60, while z still
    // moves to its place behind the target in one step.
    camera.moveSpeed = 0;
    target.SetPosition(Vec3(0, 50, 40));
    camera.Follow(1.0f / 60, GameState::GamePlay);
    EXPECT_NEAR(camera.transform().position().y, 1.2f, 1e-4f);
    EXPECT_NEAR(camera.transform().position().z, 40 - camera.distance * std::cos(
                                                          camera.rotationYAxis * Mathf::Deg2Rad),
                1e-3f);
}

TEST_F(GameplayCameraTest, StandsStillWithoutATargetOrOutsideTheMovingStates) {
    camera.transform().SetPosition(Vec3(7, 8, 9));
    // The target is far off, so a camera that moved at all would fail the exact comparisons.
    target.SetPosition(Vec3(0, 0, 100));
    for (GameState state : {GameState::Loading, GameState::Paused, GameState::Respawn,
                            GameState::LevelComplete, GameState::LevelFail}) {
        camera.Follow(1.0f / 60, state);
        EXPECT_EQ(camera.transform().position(), Vec3(7, 8, 9)) << EnumName(state);
    }
    // GamePlay is a moving state, so here only the missing target can keep the camera still.
    camera.target = nullptr;
    camera.Follow(1.0f / 60, GameState::GamePlay);
    EXPECT_EQ(camera.transform().position(), Vec3(7, 8, 9));
}

TEST_F(GameplayCameraTest, LooksAtTheTargetPlusOffset) {
    camera.targetoffset = Vec3(0, 1, 0);
    target.SetPosition(Vec3(0, 0, 50));
    camera.Follow(1.0f / 60, GameState::CutScene);
    const Vec3 toTarget = Normalized(camera.targpos - camera.transform().position());
    // Both are unit vectors, so a distance near 0 means they point the same way.
    EXPECT_NEAR(Distance(camera.transform().forward(), toTarget), 0, 1e-4f);
    EXPECT_EQ(camera.targpos, Vec3(0, 1, 50));
}

TEST_F(GameplayCameraTest, PausedGameTimeStillMovesTheCamera) {
    // Follow is handed its frame time, and a stopped game clock must not hold it back.
    Time::SetTimeScale(0);
    target.SetPosition(Vec3(0, 0, 300));
    camera.Follow(1.0f / 60, GameState::GamePlay);
    EXPECT_GT(camera.transform().position().z, 200);
    // The time scale is set through a static call, so it is put back for the tests that follow.
    Time::SetTimeScale(1);
}

TEST_F(GameplayCameraTest, ImpulseFreezesTheHeightForTwoSeconds) {
    camera.moveSpeed = 3;
    camera.ApplyForceMoveSpeed(1);
    EXPECT_EQ(camera.moveSpeed, 0);
    EXPECT_EQ(camera.lookSpeed, 10);
    // 110 frames are about 1.83 s and the 20 below bring it to about 2.17 s, so the two checks
    // bracket the 2 s mark without depending on the exact frame.
    for (int frame = 0; frame < 110; ++frame) engine.Frame(1.0 / 60);
    EXPECT_EQ(camera.moveSpeed, 0) << "still frozen before 2 s";
    for (int frame = 0; frame < 20; ++frame) engine.Frame(1.0 / 60);
    // The speed afterwards is the argument 1, not the 3 set before the impulse.
    EXPECT_EQ(camera.moveSpeed, 1);
}

TEST_F(GameplayCameraTest, InitialPropertiesPutTheCameraFarToTheSideWithoutShake) {
    target.SetPosition(Vec3(1, 2, 3));
    camera.SetInitialProperties(false);
    EXPECT_EQ(camera.shakeAmount, 0);
    // x is the target's 1 minus 1000; y and z are the target's own.
    EXPECT_EQ(camera.transform().localPosition(), Vec3(-999, 2, 3));
}

TEST_F(GameplayCameraTest, RespawnMovesTheCameraNearTheCheckpoint) {
    auto& checkpoints = GameObject::Create("Checkpoints").AddComponent<CheckpointController>();
    // The camera isn't given the checkpoint; the controller only has to exist. The expected place
    // is the saved point plus (-10, 10, -10).
    checkpoints.SaveCheckpointManual(Vec3(0, 4, 200));
    camera.RevertCameraPosition();
    EXPECT_EQ(camera.transform().localPosition(), Vec3(-10, 14, 190));
}

}  // namespace
}  // namespace sc::test
