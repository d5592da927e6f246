// Camera-view volumes: the car drives into one and the follow camera eases to its view.

#include <cmath>

#include <gtest/gtest.h>

#include "camera/camera_manager.h"
#include "camera/draw_triggers.h"
#include "camera/gameplay_camera.h"
#include "test_track.h"

namespace sc::test {
namespace {

GameplayCamera& FollowCamera() { return *CameraManager::Instance->Gameplay_Camera; }

// A trigger volume across the road at z = 40..50 with that tag.
GameObject& Volume(TestTrack& track, const char* tag) {
    GameObject& volume = track.Box("CameraView", tag, Vec3(0, 3, 45), Vec3(12, 6, 10));
    volume.GetComponent<BoxCollider>()->SetIsTrigger(true);
    return volume;
}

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
    EXPECT_NEAR(std::hypot(offset.x, offset.z), 24 * std::cos(20 * Mathf::Deg2Rad), 0.2f);
    EXPECT_GT(offset.x, 0) << "a negative yaw swings the camera to +x";
}

TEST(CameraView, AVolumeWithoutValuesKeepsTheView) {
    TestTrack track(0);
    Volume(track, "nview");
    const GameplayCamera& camera = FollowCamera();
    const float distance = camera.distance, yaw = camera.rotationYAxis;
    track.controls().gas_input(true);
    ASSERT_TRUE(track.RunUntil([&] { return track.collisions().move; }, 5));
    track.RunFor(3);
    EXPECT_NEAR(camera.distance, distance, 1e-3f) << "not eased to 0, into the car";
    EXPECT_NEAR(camera.rotationYAxis, yaw, 1e-3f);
    EXPECT_GT(camera.height, 1);
}

}  // namespace
}  // namespace sc::test
