/*
 * Sets driving controls directly, without keys or fixed steps, and checks the effect on the inputs
 * component at once. The controls remember what is held, so a repeated press does nothing and
 * returns false. That memory has to be dropped when the inputs are reset or replaced, or a new
 * press would be taken for an old one; the last two tests cover these cases.
 */
#include "app/driving_controls.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

using C = DrivingControl;

class DrivingControlsTest : public ::testing::Test {
protected:
    DrivingControlsTest() : inputs(GameObject::Create("Inputs").AddComponent<Inputs>()) {}

    Log::Capture quiet;
    Engine engine;
    Inputs& inputs;
    DrivingControls controls;
};

TEST_F(DrivingControlsTest, EachChangeCallsItsOperationOnce) {
    // The rows form one sequence: each starts from the state the row before left, so they can't be
    // reordered or removed on their own. For example, releasing reverse gives 0 and not 1, though
    // gas has been held since the first row.
    struct Step {
        C control;
        bool held;
        bool changed;
        int gas_value;
        bool forward, front, back;
    } const steps[] = {
        {C::Gas, true, true, 1, true, false, false},
        {C::Gas, true, false, 1, true, false, false},  // held already: nothing
        {C::Reverse, true, true, -1, true, false, false},
        {C::Reverse, false, true, 0, false, false, false},  // gas still held, yet no drive
        {C::Brake, true, true, 0, false, false, false},
        {C::FrontLean, true, true, 0, false, true, false},
        {C::BackLean, true, true, 0, false, true, true},
        {C::FrontLean, false, true, 0, false, false, true},
        {C::None, true, false, 0, false, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(EnumName(s.control)) + (s.held ? " down" : " up"));
        EXPECT_EQ(controls.Set(s.control, s.held), s.changed);
        EXPECT_EQ(inputs.gas_value, s.gas_value);
        EXPECT_EQ(inputs.forward, s.forward);
        EXPECT_EQ(inputs.front_lean, s.front);
        EXPECT_EQ(inputs.front_lean_ispressing, s.front);
        EXPECT_EQ(inputs.back_lean, s.back);
        EXPECT_EQ(inputs.back_lean_ispressing, s.back);
    }
}

// Held tells what is pressed, not what drives the car: gas still counts as held after the brake
// has set the drive to 0.
TEST_F(DrivingControlsTest, BrakeStopsTheDriveAndItsReleaseDoesNotRestoreIt) {
    controls.Set(C::Gas, true);
    controls.Set(C::Brake, true);
    controls.Set(C::Brake, false);
    EXPECT_EQ(inputs.gas_value, 0);
    EXPECT_TRUE(controls.Held(C::Gas));
}

TEST_F(DrivingControlsTest, AControlHeldThroughARespawnCountsOnlyWhenPressedAnew) {
    controls.Set(C::BackLean, true);
    inputs.RespawnPlayer();
    // Respawning clears the inputs but not the memory of held controls. Without this call the
    // press below would count as a repeat and return false.
    controls.Forget();
    EXPECT_FALSE(inputs.back_lean);
    EXPECT_TRUE(controls.Set(C::BackLean, true));
    EXPECT_TRUE(inputs.back_lean);
}

TEST_F(DrivingControlsTest, ANewLevelsInputsStartsReleasedAndNoInputsHoldsNothing) {
    controls.Set(C::Gas, true);
    // From here on the fixture's inputs reference points to a destroyed component, so the rest of
    // the test uses the new one.
    Engine::Current().DestroyImmediate(inputs.gameObject());
    EXPECT_FALSE(controls.Set(C::Gas, true));
    EXPECT_FALSE(controls.Held(C::Gas));
    Inputs& next = GameObject::Create("Inputs").AddComponent<Inputs>();
    // Gas was held on the old component, yet this counts as a change, because the held state isn't
    // carried over to the new one.
    EXPECT_TRUE(controls.Set(C::Gas, true));
    EXPECT_EQ(next.gas_value, 1);
}

}  // namespace
}  // namespace sc
