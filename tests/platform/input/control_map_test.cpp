#include "platform/input/control_map.h"

#include <limits>

#include <gtest/gtest.h>

namespace sc {
namespace {

using C = DrivingControl;

TEST(ControlMap, KeysAndButtonsHoldTheirControls) {
    struct Case {
        Key key;
        C control;
    } const keys[] = {
        {Key::Right, C::Gas},      {Key::D, C::Gas},          {Key::Left, C::Reverse},
        {Key::A, C::Reverse},      {Key::Space, C::Brake},    {Key::Up, C::BackLean},
        {Key::W, C::BackLean},     {Key::Down, C::FrontLean}, {Key::S, C::FrontLean},
        {Key::Escape, C::None},    {Key::Q, C::None},         {Key::Tab, C::None},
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
        {GamepadButton::Y, C::None},
    };
    for (const ButtonCase& c : buttons)
        EXPECT_EQ(ControlMap::ForButton(c.button), c.control) << static_cast<int>(c.button);
}

TEST(ControlMap, SticksAndTriggersHoldBeyondHalfWay) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        GamepadAxis axis;
        float value;
        C control;
    } const cases[] = {
        {GamepadAxis::RightTrigger, 0.5f, C::None}, {GamepadAxis::RightTrigger, 0.51f, C::Gas},
        {GamepadAxis::LeftTrigger, 1, C::Reverse},  {GamepadAxis::LeftTrigger, -1, C::None},
        {GamepadAxis::LeftX, 0.9f, C::Gas},         {GamepadAxis::LeftX, -0.9f, C::Reverse},
        {GamepadAxis::LeftX, 0.2f, C::None},        {GamepadAxis::LeftY, -0.9f, C::BackLean},
        {GamepadAxis::LeftY, 0.9f, C::FrontLean},   {GamepadAxis::LeftY, nan, C::None},
        {GamepadAxis::RightX, 1, C::None},          {GamepadAxis::RightY, -1, C::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlMap::ForAxis(c.axis, c.value), c.control)
            << static_cast<int>(c.axis) << " at " << c.value;
}

}  // namespace
}  // namespace sc
