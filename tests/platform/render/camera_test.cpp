/*
 * Checks the camera's projection, its choice of view angle by window shape, and which camera
 * counts as the main one. World points are sent to the screen and back, or to places worked out by
 * hand, with x and y in pixels and z as depth in metres. The window's shape comes from Screen,
 * which is static, so a test changes it there and the camera must follow on its next call.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"

namespace sc {
namespace {

// Screen's size outlives a test, so the destructor puts 1280x720 back for whichever runs next. The
// engine member exists before a test makes objects and goes after that reset.
class CameraTest : public ::testing::Test {
protected:
    ~CameraTest() override { Screen::SetSize(1280, 720); }
    Camera& MakeCamera(Vec3 position, Vec3 euler) {
        GameObject& object = GameObject::Create("Camera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
    Engine engine;
};

TEST_F(CameraTest, ScreenPointsAndWorldPointsConvertBothWaysOnEveryWindowShape) {
    Camera& camera = MakeCamera(Vec3(3, 6, -12), Vec3(20, -30, 0));
    const Vec3 points[] = {{0, 0, 0}, {5, 1, 20}, {-8, 3, 4}, {0, 10, 100}};
    for (auto [w, h] :
         {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2560, 1080}, std::pair{1, 1}}) {
        Screen::SetSize(w, h);
        for (const Vec3& world : points) {
            const Vec3 screen = camera.WorldToScreenPoint(world);
            const Vec3 back = camera.ScreenToWorldPoint(screen);
            // The tolerance grows with the point's distance from the origin: 1 mm at the origin,
            // about 0.1 m for the point at z = 100.
            EXPECT_NEAR(glm::distance(back, world), 0, 1e-3f * (1 + glm::length(world)))
                << w << "x" << h;
        }
    }
}

TEST_F(CameraTest, TheScreenCentreLiesAlongTheCameraAndRightIsRight) {
    Camera& camera = MakeCamera(Vec3(0, 2, 0), Vec3(0, 0, 0));
    const Vec3 centre = camera.ScreenToWorldPoint(Vec3(640, 360, 10));
    EXPECT_NEAR(glm::distance(centre, Vec3(0, 2, 10)), 0, 1e-4f);
    const Vec3 right = camera.WorldToScreenPoint(Vec3(3, 2, 10));
    EXPECT_GT(right.x, 640) << "+x is to the right of a camera looking along +z";
    const Vec3 above = camera.WorldToScreenPoint(Vec3(0, 5, 10));
    EXPECT_LT(above.y, 360) << "screen y grows downward";
    EXPECT_NEAR(above.z, 10, 1e-4f) << "depth in metres along the camera";
    camera.fieldOfView = 90;
    // With 90 degrees top to bottom, the view at 10 m depth reaches 10 m above the camera, which
    // stands at y = 2.
    EXPECT_NEAR(camera.WorldToScreenPoint(Vec3(0, 12, 10)).y, 0, 0.05f)
        << "the top edge at 45 degrees";
}

// Where a point 10 m ahead and `side` metres to the right lands across the screen, 0 to 1.
float AcrossTheScreen(const Camera& camera, float side) {
    return camera.WorldToScreenPoint(Vec3(side, 0, 10)).x / Screen::width();
}

TEST_F(CameraTest, NarrowWindowsKeepTheLandscapeSideView) {
    Camera& camera = MakeCamera(Vec3(0), Vec3(0));
    Screen::SetSize(1280, 720);
    // Half the height of the view at 10 m is 10 * tan(30) = 5.77 m; times 16 / 9 that makes 10.26
    // m to the side.
    const float halfWidth = 10 * std::tan(30 * Mathf::Deg2Rad) * 16 / 9;  // at the right edge
    ASSERT_NEAR(AcrossTheScreen(camera, halfWidth), 1, 1e-3f);
    // These shapes are all narrower than 16:9. The width of the view must hold, so the vertical
    // angle has to open up, to about 91 degrees for the square one.
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{1024, 768},
                        std::pair{600, 600}}) {
        Screen::SetSize(w, h);
        EXPECT_NEAR(AcrossTheScreen(camera, halfWidth), 1, 1e-3f)
            << w << "x" << h << ": what a landscape phone shows to the sides is still in view";
    }
    Screen::SetSize(2560, 1080);
    EXPECT_NEAR(camera.WorldToScreenPoint(Vec3(0, 10 * std::tan(30 * Mathf::Deg2Rad), 10)).y, 0,
                0.05f)
        << "a wider window keeps the vertical view and shows more to the sides";
    // At 2560x1080 the view is a third wider, so the old edge point lands at about 0.875 across.
    EXPECT_LT(AcrossTheScreen(camera, halfWidth), 1);
    // An aspect of NaN or 0 leaves the angle as given.
    EXPECT_FLOAT_EQ(Camera::VerticalFieldOfView(60, std::nanf("")), 60);
    EXPECT_FLOAT_EQ(Camera::VerticalFieldOfView(60, 0), 60);
}

TEST_F(CameraTest, BadClipAndViewValuesStillProject) {
    Camera& camera = MakeCamera(Vec3(0), Vec3(0));
    camera.nearClipPlane = -1;
    camera.farClipPlane = std::nanf("");
    camera.fieldOfView = 0;
    // The fields keep their bad values; clipRange has to return a usable pair, near above 0 and
    // far beyond near.
    const Vec2 clip = camera.clipRange();
    EXPECT_GT(clip.x, 0);
    EXPECT_GT(clip.y, clip.x);
    const Vec3 p = camera.WorldToScreenPoint(Vec3(0, 0, 5));
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(CameraTest, TheMainCameraIsTheOneTaggedSoOrElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera(Vec3(0), Vec3(0));
    Camera& tagged = MakeCamera(Vec3(0), Vec3(0));
    EXPECT_EQ(Camera::main(), &first);
    tagged.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    // A disabled camera is passed over even if it has the tag.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
}

}  // namespace
}  // namespace sc
