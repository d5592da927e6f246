// Camera-view volumes: the car drives into one and the follow camera eases to its view.

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "camera/camera_manager.h"
#include "camera/draw_triggers.h"
#include "camera/gameplay_camera.h"
#include "test_track.h"

namespace sc::test {
namespace {

// Dereferences the manager's Instance, so a TestTrack has to exist first.
GameplayCamera& FollowCamera() { return *CameraManager::Instance->Gameplay_Camera; }

// A trigger volume across the road at z = 40..50 with that tag.
GameObject& Volume(TestTrack& track, const char* tag) {
    // Six high and centred at y 3, the box reaches down to y 0, where the car meets it.
    GameObject& volume = track.Box("CameraView", tag, Vec3(0, 3, 45), Vec3(12, 6, 10));
    // As a trigger it lets the car pass through; a solid box would block the road.
    volume.GetComponent<BoxCollider>()->SetIsTrigger(true);
    return volume;
}

// Gas is held just until move goes up. The six seconds after that let the eased distance and
// angles settle, hence their tolerances.
TEST(CameraView, AVolumeChangesTheViewToItsValues) {
    TestTrack track(0);
    DrawTriggers& view = Volume(track, "tview").AddComponent<DrawTriggers>();
    view.val_dis = 24;
    view.val_y = -70;
    view.val_x = 20;
    view.val_height = 7;
    track.controls().gas_input(true);
    ASSERT_TRUE(track.RunUntil([&] { return track.collisions().move; }, 5));
    track.controls().gas_input(false);
    track.RunFor(6);
    const GameplayCamera& camera = FollowCamera();
    EXPECT_NEAR(camera.distance, 24, 0.1f);
    EXPECT_NEAR(camera.rotationYAxis, -70, 0.2f);
    EXPECT_NEAR(camera.rotationXAxis, 20, 0.1f);
    EXPECT_EQ(camera.height, 7);
    // The camera stands where the view puts it: 24 m out along the pitched orbit, seen flat.
    const Vec3 offset = camera.transform().position() - camera.target->position();
    // The pitch of 20 degrees shortens the 24 m seen from above to 24 * 0.940, about 22.55 m.
    EXPECT_NEAR(std::hypot(offset.x, offset.z), 24 * std::cos(20 * Mathf::Deg2Rad), 0.2f);
    EXPECT_GT(offset.x, 0) << "a negative yaw swings the camera to +x";
}

// The volume has a tag but no DrawTriggers, so there are no values to ease to. Waiting for move
// proves that the car reached it.
TEST(CameraView, AVolumeWithoutValuesKeepsTheView) {
    TestTrack track(0);
    Volume(track, "nview");
    const GameplayCamera& camera = FollowCamera();
    // Copied before the drive, since camera is a reference and shows the live view.
    const float distance = camera.distance, yaw = camera.rotationYAxis;
    track.controls().gas_input(true);
    ASSERT_TRUE(track.RunUntil([&] { return track.collisions().move; }, 5));
    track.RunFor(3);
    EXPECT_NEAR(camera.distance, distance, 1e-3f) << "not eased to 0, into the car";
    EXPECT_NEAR(camera.rotationYAxis, yaw, 1e-3f);
    EXPECT_GT(camera.height, 1);
}

// The draw hook notes the camera once per picture, and both the shortest and the longest step
// between neighbours must be half a metre. An average would hide a stall made up for by a double
// step.
TEST(CameraView, AtASteadySpeedTheViewMovesOnEveryFrameAlike) {
    TestTrack track(0);
    track.controls().gas_input(true);
    // Speeding up would itself make the steps uneven, so top speed comes first.
    ASSERT_TRUE(track.RunUntil([&] { return track.speed() > 29.9f; }, 10)) << "at top speed";
    std::vector<float> seen;  // the camera's z in each frame's picture
    track.world.engine.SetDrawHook([&] { seen.push_back(FollowCamera().transform().position().z); });
    track.RunFor(1);
    // Makes sure there are steps to compare; with none, fewest would stay at 1e9.
    ASSERT_GT(seen.size(), 50u);
    float fewest = 1e9f, most = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        fewest = std::min(fewest, seen[i] - seen[i - 1]);
        most = std::max(most, seen[i] - seen[i - 1]);
    }
    EXPECT_NEAR(fewest, 0.5f, 0.02f) << "30 m/s over 60 frames a second: 0.5 m a frame, and no "
                                        "frame repeats the last picture";
    EXPECT_NEAR(most, 0.5f, 0.02f);
}

}  // namespace
}  // namespace sc::test
