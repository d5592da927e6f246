/*
 * Checks the map from keys, controller buttons and axis values to driving controls, first with its
 * defaults and then while it is being changed. Each lookup takes one input and returns the control
 * it holds, or C::None. The map is static and shared by the tests, so those that rebind use a
 * fixture that puts the defaults back, on which the plain tests rely.
 */
#include "platform/input/control_map.h"

#include <limits>

#include <gtest/gtest.h>

namespace sc {
namespace {

using C = DrivingControl;

TEST(ControlMap, KeysAndButtonsHoldTheirControls) {
    // The rows with C::None matter as much as the others: they pin down keys that must not drive
    // anything by default.
    struct Case {
        Key key;
        C control;
    } const keys[] = {
        {Key::Right, C::Gas},      {Key::D, C::Gas},          {Key::Left, C::Reverse},
        {Key::A, C::Reverse},      {Key::Space, C::Brake},    {Key::Up, C::BackLean},
        {Key::W, C::BackLean},     {Key::Down, C::FrontLean}, {Key::S, C::FrontLean},
        {Key::Escape, C::None},    {Key::Q, C::None},         {Key::Tab, C::None},
        {Key::P, C::Pause},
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
        {GamepadButton::DpadDown, C::FrontLean}, {GamepadButton::Start, C::Pause},
        {GamepadButton::Y, C::None},
    };
    for (const ButtonCase& c : buttons)
        EXPECT_EQ(ControlMap::ForButton(c.button), c.control) << static_cast<int>(c.button);
}

TEST(ControlMap, SticksAndTriggersHoldBeyondHalfWay) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Half way itself does not count: 0.5 holds nothing and 0.51 holds Gas. On a stick the sign
    // picks the control, with up being negative, while a trigger counts in the positive direction
    // only. The NaN row must come out as C::None, and the right stick holds nothing even at full
    // throw.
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

class ControlRebinding : public ::testing::Test {
protected:
    // The destructor runs even when an assertion has failed, so a changed binding cannot leak into
    // the next test.
    ~ControlRebinding() override { ControlMap::ResetToDefaults(); }
};

TEST_F(ControlRebinding, AKeyHeldElsewhereMovesOrIsSwappedAndReservedKeysAreRefused) {
    // Moved and Swapped differ in what the former holder has left. If it still has another key it
    // just loses this one; if this was its last, it gets the keys the other control gives up, so
    // neither ends up without a key. Refused rows list the default keys, because a refusal must
    // change nothing.
    struct Case {
        C control;
        Key key;
        RebindResult result;
        // The control that held the key before, or C::None if no other did; otherKeys is compared
        // only when this is set.
        C other;
        std::vector<Key> controlKeys, otherKeys;
    } const cases[] = {
        // Unused key: the control has it alone.
        {C::Gas, Key::K, RebindResult::Bound, C::None, {Key::K}, {}},
        // One of the control's own keys: the other goes.
        {C::Gas, Key::D, RebindResult::Bound, C::None, {Key::D}, {}},
        // Reverse keeps Left when Gas takes A.
        {C::Gas, Key::A, RebindResult::Moved, C::Reverse, {Key::A}, {Key::Left}},
        // Brake held Space alone: it takes the old keys of Nose down.
        {C::FrontLean, Key::Space, RebindResult::Swapped, C::Brake, {Key::Space},
         {Key::Down, Key::S}},
        {C::Pause, Key::Escape, RebindResult::Refused, C::None, {Key::P}, {}},
        {C::Gas, Key::Tab, RebindResult::Refused, C::None, {Key::Right, Key::D}, {}},
        {C::Brake, Key::F11, RebindResult::Refused, C::None, {Key::Space}, {}},
        {C::None, Key::K, RebindResult::Refused, C::None, {}, {}},
    };
    for (const Case& c : cases) {
        // Each row starts from the defaults, so the rows do not depend on their order.
        ControlMap::ResetToDefaults();
        const Rebinding done = ControlMap::BindKey(c.control, c.key);
        EXPECT_EQ(done.result, c.result) << EnumName(c.control) << " on " << EnumName(c.key);
        EXPECT_EQ(done.other, c.other) << EnumName(c.control) << " on " << EnumName(c.key);
        EXPECT_EQ(ControlMap::Binding(c.control).keys, c.controlKeys) << EnumName(c.key);
        if (c.other != C::None) {
            EXPECT_EQ(ControlMap::Binding(c.other).keys, c.otherKeys) << EnumName(c.key);
            EXPECT_EQ(ControlMap::ForKey(c.key), c.control) << "one key holds one control";
        }
    }
    // The last row reset the map and was then refused, so Gas has its default keys here. The first
    // bind is therefore a change, and only its repetition reports Unchanged.
    EXPECT_EQ(ControlMap::BindKey(C::Gas, Key::K).result, RebindResult::Bound);
    EXPECT_EQ(ControlMap::BindKey(C::Gas, Key::K).result, RebindResult::Unchanged);
}

TEST_F(ControlRebinding, ButtonsRebindAloneAndTheDefaultsComeBack) {
    // A is one of two default buttons of Gas, which keeps DpadRight, so the result is Moved and
    // not Swapped. Brake gives up X, as the new button replaces its old one instead of joining it.
    const Rebinding done = ControlMap::BindButton(C::Brake, GamepadButton::A);
    EXPECT_EQ(done.result, RebindResult::Moved);
    EXPECT_EQ(ControlMap::ForButton(GamepadButton::A), C::Brake);
    EXPECT_EQ(ControlMap::ForButton(GamepadButton::DpadRight), C::Gas);
    EXPECT_EQ(ControlMap::ForButton(GamepadButton::X), C::None) << "the old button is free";
    EXPECT_EQ(ControlMap::ForKey(Key::Space), C::Brake) << "the keys stay";

    ControlMap::ResetToDefaults();
    // Compares whole bindings, keys and buttons together, including controls that this test never
    // touched.
    for (const C control : ControlMap::kBindable)
        EXPECT_EQ(ControlMap::Binding(control), ControlMap::DefaultBinding(control));
    EXPECT_EQ(ControlMap::ForButton(GamepadButton::X), C::Brake);
}

}  // namespace
}  // namespace sc
