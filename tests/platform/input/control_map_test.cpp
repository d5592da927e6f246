#include "platform/input/control_map.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

using C = DrivingControl;
using Changes = std::vector<ControlMap::Change>;

TEST(ControlMap, KeysAndButtonsHoldTheirControls) {
    struct Case {
        Key key;
        C control;
    } const keys[] = {
        {Key::Right, C::Gas},      {Key::D, C::Gas},          {Key::Left, C::Reverse},
        {Key::A, C::Reverse},      {Key::Space, C::Brake},    {Key::Up, C::BackLean},
        {Key::W, C::BackLean},     {Key::Down, C::FrontLean}, {Key::S, C::FrontLean},
        {Key::Escape, C::None},    {Key::Q, C::None},
    };
    for (const Case& c : keys) EXPECT_EQ(ControlMap::ForKey(c.key), c.control) << EnumName(c.key);

    struct ButtonCase {
        GamepadButton button;
        C control;
    } const buttons[] = {
        {GamepadButton::A, C::Gas},           {GamepadButton::DpadRight, C::Gas},
        {GamepadButton::B, C::Reverse},       {GamepadButton::DpadLeft, C::Reverse},
        {GamepadButton::X, C::Brake},         {GamepadButton::LeftShoulder, C::BackLean},
        {GamepadButton::DpadUp, C::BackLean}, {GamepadButton::RightShoulder, C::FrontLean},
        {GamepadButton::DpadDown, C::FrontLean}, {GamepadButton::Start, C::None},
    };
    for (const ButtonCase& c : buttons)
        EXPECT_EQ(ControlMap::ForButton(c.button), c.control) << static_cast<int>(c.button);
}

TEST(ControlMap, AControlIsHeldWhileAnyOfItsInputsIs) {
    ControlMap map;
    map.SetKey(Key::Right, true);
    map.SetKey(Key::D, true);
    map.SetGamepadButton(0, GamepadButton::A, true);
    EXPECT_EQ(map.TakeChanges(), (Changes{{C::Gas, true}}));
    map.SetKey(Key::Right, false);
    map.SetGamepadButton(0, GamepadButton::A, false);
    EXPECT_TRUE(map.Held(C::Gas));
    EXPECT_TRUE(map.TakeChanges().empty());
    map.SetKey(Key::D, false);
    EXPECT_EQ(map.TakeChanges(), (Changes{{C::Gas, false}}));
}

TEST(ControlMap, RepeatsReleasesOfUnheldKeysAndUnmappedKeysChangeNothing) {
    ControlMap map;
    map.SetKey(Key::Space, true);
    map.SetKey(Key::Space, true);  // key repeat
    map.SetKey(Key::Up, false);    // released without a press (pressed before focus came)
    map.SetKey(Key::Escape, true);
    EXPECT_EQ(map.TakeChanges(), (Changes{{C::Brake, true}}));
}

TEST(ControlMap, OpposingControlsAreReportedInTheOrderPressed) {
    ControlMap map;
    map.SetKey(Key::Right, true);
    map.SetKey(Key::Left, true);
    map.SetKey(Key::Left, false);
    EXPECT_EQ(map.TakeChanges(),
              (Changes{{C::Gas, true}, {C::Reverse, true}, {C::Reverse, false}}));
    EXPECT_TRUE(map.Held(C::Gas));
}

TEST(ControlMap, AxesPressAtHalfAndLetGoBelowAThird) {
    struct Step {
        GamepadAxis axis;
        float value;
        Changes changes;
    } const steps[] = {
        {GamepadAxis::RightTrigger, 0.4f, {}},
        {GamepadAxis::RightTrigger, 0.5f, {{C::Gas, true}}},
        {GamepadAxis::RightTrigger, 0.35f, {}},
        {GamepadAxis::RightTrigger, 0.29f, {{C::Gas, false}}},
        {GamepadAxis::LeftY, -0.9f, {{C::BackLean, true}}},
        {GamepadAxis::LeftY, 0.9f, {{C::FrontLean, true}, {C::BackLean, false}}},
        {GamepadAxis::LeftY, 0.0f, {{C::FrontLean, false}}},
        {GamepadAxis::LeftX, -0.7f, {{C::Reverse, true}}},
        {GamepadAxis::LeftX, std::numeric_limits<float>::quiet_NaN(), {{C::Reverse, false}}},
        {GamepadAxis::RightX, 1.0f, {}},
    };
    ControlMap map;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        map.SetGamepadAxis(0, step.axis, step.value);
        EXPECT_EQ(map.TakeChanges(), step.changes);
    }
}

TEST(ControlMap, UnpluggedControllerAndLostFocusReleaseWhatTheyHeld) {
    ControlMap map;
    map.SetGamepadButton(1, GamepadButton::A, true);
    map.SetGamepadButton(2, GamepadButton::X, true);
    map.SetGamepadAxis(1, GamepadAxis::LeftY, -1);
    map.SetKey(Key::Space, true);
    map.TakeChanges();
    map.RemoveGamepad(1);
    EXPECT_EQ(map.TakeChanges(), (Changes{{C::Gas, false}, {C::BackLean, false}}));
    EXPECT_TRUE(map.Held(C::Brake));
    map.ReleaseAll();
    EXPECT_EQ(map.TakeChanges(), (Changes{{C::Brake, false}}));
    EXPECT_FALSE(map.Held(C::Brake));
    EXPECT_EQ(map.GetAxisRaw("Vertical"), 0);
}

TEST(ControlMap, AxesFromKeysAndTheStickThatIsPushedFurther) {
    ControlMap map;
    map.SetKey(Key::D, true);
    EXPECT_EQ(map.GetAxisRaw("Horizontal"), 1);
    map.SetKey(Key::Left, true);
    EXPECT_EQ(map.GetAxisRaw("Horizontal"), 0);
    map.SetKey(Key::W, true);
    EXPECT_EQ(map.GetAxisRaw("Vertical"), 1);
    map.SetGamepadAxis(0, GamepadAxis::LeftY, 0.4f);  // down, less than the key
    EXPECT_EQ(map.GetAxisRaw("Vertical"), 1);
    map.SetKey(Key::W, false);
    EXPECT_FLOAT_EQ(map.GetAxisRaw("Vertical"), -0.4f);
    EXPECT_EQ(map.GetAxisRaw("Mouse X"), 0);
}

}  // namespace
}  // namespace sc
