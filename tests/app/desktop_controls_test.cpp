/*
 * Feeds desktop key events to the controls and runs engine frames to see what reaches the car's
 * inputs and the camera. A key event is held back until the next fixed step, where the driver
 * applies it to the inputs and adds it to the list of events made. Tests therefore send keys
 * first, call Step, and then look at the inputs and that list.
 */
#include "app/desktop_controls.h"

#include <gtest/gtest.h>

#include "app/component_types.h"
#include "app/run_driver.h"
#include "camera/camera_manager.h"
#include "camera/gameplay_camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

class DesktopControlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterComponentTypes(); }

    DesktopControlsTest()
        : inputs(GameObject::Create("Inputs").AddComponent<Inputs>()),
          driver(GameObject::Create("Driver").AddComponent<RunDriver>()),
          controls(driver) {}

    // The frame lasts one fixed time step, so that key events sent before it are applied during
    // it.
    void Step() { engine.Frame(Time::fixedDeltaTime()); }

    Log::Capture quiet;
    // Declared ahead of the references and the controls, because members are built in this order
    // and the objects need a live engine.
    Engine engine;
    Inputs& inputs;
    RunDriver& driver;
    DesktopControls controls;
};

TEST_F(DesktopControlsTest, KeysReachTheCarAtTheNextFixedStepAndAreKeptWithIt) {
    Step();
    controls.OnKey(Key::D, true);
    EXPECT_EQ(inputs.gas_value, 0) << "not before the step";
    Step();
    EXPECT_EQ(inputs.gas_value, 1);
    controls.OnKey(Key::Down, true);
    controls.OnFocusLost();
    Step();
    EXPECT_EQ(inputs.gas_value, 0);
    EXPECT_FALSE(inputs.front_lean);
    // The step number is read from the first record, so the test doesn't depend on how many steps
    // ran before the key went down.
    const int64_t at = driver.made().front().step;
    // Front lean went down and up between two steps, yet both changes are kept, in order, under
    // the same step. Losing focus supplied the two releases.
    EXPECT_EQ(driver.made(), (std::vector<ReplayEvent>{{at, DrivingControl::Gas, true},
                                                       {at + 1, DrivingControl::FrontLean, true},
                                                       {at + 1, DrivingControl::Gas, false},
                                                       {at + 1, DrivingControl::FrontLean, false}}));
}

TEST_F(DesktopControlsTest, TabChordsReachTheCameraViewsToolAndNothingElse) {
    GameplayCamera& camera = GameObject::Create("Camera").AddComponent<GameplayCamera>();
    CameraManager& manager = GameObject::Create("Manager").AddComponent<CameraManager>();
    manager.Gameplay_Camera = &camera;
    // A starting value well below the 22 expected after the chord, so a view change can't be
    // missed.
    camera.distance = 1;

    controls.OnKey(Key::E, true);  // without Tab: no view change
    controls.OnKey(Key::E, false);
    EXPECT_EQ(camera.distance, 1);
    controls.OnKey(Key::Tab, true);
    controls.OnKey(Key::E, true);
    EXPECT_GE(camera.distance, 22);
    controls.OnKey(Key::W, true);  // not a chord: still a lean
    // Tab goes up before E here, and the late release of E must not be recorded as a driving
    // change. The single event counted below is the press of W.
    controls.OnKey(Key::Tab, false);
    controls.OnKey(Key::E, false);
    Step();
    EXPECT_TRUE(inputs.back_lean);
    EXPECT_EQ(driver.made().size(), 1u);
}

}  // namespace
}  // namespace sc
