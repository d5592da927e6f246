/*
 * Checks the static Input state by playing short scripted frames: changes of keys, controllers,
 * touches and the mouse go in, and controls, axes, presses and pointer events are read back. The
 * fixture's Frame puts the changes between BeginEvents and EndEvents and gives the latter the
 * length of the frame, on which the easing of key axes depends. The state is shared, so the
 * fixture resets it before and after each test. The expected controls are those of the default
 * bindings.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace sc {
namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }

    // One frame of `dt` seconds whose events are `events`.
    template <class F>
    void Frame(F events, float dt = 1.0f / 60) {
        // A frame without changes still counts as one: tests use it to let time pass and to end
        // states that last a single frame, such as GetKeyDown.
        Input::BeginEvents();
        events();
        Input::EndEvents(dt);
    }
};

struct KeyCase {
    Key key;
    DrivingControl control;
};

TEST_F(InputTest, EveryDrivingKeyHoldsItsControlAndNoOther) {
    const KeyCase cases[] = {
        {Key::Right, DrivingControl::Gas},    {Key::D, DrivingControl::Gas},
        {Key::Left, DrivingControl::Reverse}, {Key::A, DrivingControl::Reverse},
        {Key::Space, DrivingControl::Brake},  {Key::Down, DrivingControl::FrontLean},
        {Key::S, DrivingControl::FrontLean},  {Key::Up, DrivingControl::BackLean},
        {Key::W, DrivingControl::BackLean},
    };
    const DrivingControl all[] = {DrivingControl::Gas, DrivingControl::Reverse,
                                  DrivingControl::Brake, DrivingControl::FrontLean,
                                  DrivingControl::BackLean};
    for (const KeyCase& c : cases) {
        Frame([&] { Input::SetKey(c.key, true); });
        // Asks for all five controls and not just the expected one, so a key that held two at once
        // would fail.
        for (DrivingControl control : all)
            EXPECT_EQ(Input::GetControl(control), control == c.control)
                << EnumName(c.key) << " / " << EnumName(control);
        // The key must be up again before the next row. With Right still down, the row for D would
        // pass even if D did nothing, and the row for Left would find Gas held as well.
        Frame([&] { Input::SetKey(c.key, false); });
        EXPECT_FALSE(Input::GetControl(c.control)) << EnumName(c.key);
    }
}

// A row describes either a button or an axis position. Count marks the half that is not used, and
// in button rows the value is not read either.
struct PadCase {
    const char* label;
    GamepadButton button;  // Count: use the axis instead
    GamepadAxis axis;
    float value;
    DrivingControl control;
};

TEST_F(InputTest, ControllerButtonsSticksAndTriggersHoldTheDrivingControls) {
    const PadCase cases[] = {
        {"A", GamepadButton::A, GamepadAxis::Count, 0, DrivingControl::Gas},
        {"right trigger", GamepadButton::Count, GamepadAxis::RightTrigger, 0.8f,
         DrivingControl::Gas},
        {"stick right", GamepadButton::Count, GamepadAxis::LeftX, 0.9f, DrivingControl::Gas},
        {"d-pad right", GamepadButton::DpadRight, GamepadAxis::Count, 0, DrivingControl::Gas},
        {"B", GamepadButton::B, GamepadAxis::Count, 0, DrivingControl::Reverse},
        {"left trigger", GamepadButton::Count, GamepadAxis::LeftTrigger, 1,
         DrivingControl::Reverse},
        {"X", GamepadButton::X, GamepadAxis::Count, 0, DrivingControl::Brake},
        {"right shoulder", GamepadButton::RightShoulder, GamepadAxis::Count, 0,
         DrivingControl::FrontLean},
        {"stick down", GamepadButton::Count, GamepadAxis::LeftY, 0.7f, DrivingControl::FrontLean},
        {"d-pad down", GamepadButton::DpadDown, GamepadAxis::Count, 0, DrivingControl::FrontLean},
        {"stick left", GamepadButton::Count, GamepadAxis::LeftX, -0.7f, DrivingControl::Reverse},
        {"d-pad up", GamepadButton::DpadUp, GamepadAxis::Count, 0, DrivingControl::BackLean},
        {"stick up", GamepadButton::Count, GamepadAxis::LeftY, -0.7f, DrivingControl::BackLean},
    };
    // The controller has to be plugged in before its changes count; the following test shows that
    // changes sent for a removed id are ignored.
    Input::AddGamepad(7);
    for (const PadCase& c : cases) {
        Frame([&] {
            if (c.button != GamepadButton::Count)
                Input::SetGamepadButton(7, c.button, true);
            else
                Input::SetGamepadAxis(7, c.axis, c.value);
        });
        EXPECT_TRUE(Input::GetControl(c.control)) << c.label;
        // Puts the button or axis back to rest, both to check that the control is released and to
        // start the next row with nothing held.
        Frame([&] {
            if (c.button != GamepadButton::Count)
                Input::SetGamepadButton(7, c.button, false);
            else
                Input::SetGamepadAxis(7, c.axis, 0);
        });
        EXPECT_FALSE(Input::GetControl(c.control)) << c.label;
    }
}

TEST_F(InputTest, AControllerUnpluggedWhileDrivingReleasesEverythingItHeld) {
    Frame([] {
        Input::AddGamepad(1);
        Input::AddGamepad(2);
        Input::SetGamepadAxis(1, GamepadAxis::RightTrigger, 1);
        Input::SetGamepadButton(1, GamepadButton::LeftShoulder, true);
        Input::SetGamepadAxis(1, GamepadAxis::LeftX, -1);
        Input::SetGamepadButton(2, GamepadButton::X, true);
    });
    // The trigger holds Gas while the stick is pushed fully left. The axis reads -1 all the same,
    // so the trigger does not pull it towards the right.
    EXPECT_TRUE(Input::GetControl(DrivingControl::Gas));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);

    Frame([] { Input::RemoveGamepad(1); });
    EXPECT_EQ(Input::gamepadCount(), 1);
    EXPECT_FALSE(Input::GetControl(DrivingControl::Gas));
    EXPECT_FALSE(Input::GetControl(DrivingControl::BackLean));
    // The frame lasted only 1/60 s, so a value that eased back would still be well away from 0. A
    // stick's share has to vanish at once.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_TRUE(Input::GetControl(DrivingControl::Brake)) << "the other controller still holds";

    // A late event for the removed id must neither hold a control nor bring the controller back.
    Frame([] { Input::SetGamepadButton(1, GamepadButton::A, true); });
    EXPECT_FALSE(Input::GetControl(DrivingControl::Gas)) << "events of an unplugged controller";
}

TEST_F(InputTest, KeyAxesEaseAndSnapThroughZeroWhileSticksAreRaw) {
    // A key moves the axis towards its target by 3 per second, so 0.1 s gives 0.3, while the raw
    // axis jumps straight to 1.
    Frame([] { Input::SetKey(Key::Right, true); }, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    // One second at that rate would add 3, so this shows the value stopping at 1.
    Frame([] {}, 1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1) << "never past the target";
    // The target flips from 1 to -1 within one frame. Easing on from 1 would give 0.7; dropping to
    // 0 first and then moving 0.3 gives -0.3.
    Frame(
        [] {
            Input::SetKey(Key::Right, false);
            Input::SetKey(Key::A, true);
        },
        0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5) << "a reversal starts from 0";
    // With no key held the target is 0, and a whole second must bring the axis there without
    // running past it.
    Frame([] { Input::SetKey(Key::A, false); }, 1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);

    Frame([] {
        Input::AddGamepad(3);
        // Pushing the stick up gives a negative LeftY, so the axis flips the sign and reads 0.6.
        // It gets there within one short frame, which shows that sticks are not eased.
        Input::SetGamepadAxis(3, GamepadAxis::LeftY, -0.6f);
    });
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.6f, 1e-6) << "stick up is positive";
    Frame([] { Input::SetGamepadAxis(3, GamepadAxis::LeftY, 0.1f); });
    EXPECT_EQ(Input::GetAxis("Vertical"), 0) << "inside the dead zone";
    EXPECT_EQ(Input::GetAxis("Sideways"), 0) << "an axis that does not exist";
}

TEST_F(InputTest, KeyPressesAndReleasesLastOneFrame) {
    Frame([] { Input::SetKey(Key::F11, true); });
    EXPECT_TRUE(Input::GetKeyDown(Key::F11));
    // Nothing changes in this frame: the key is still held, but its press is over.
    Frame([] {});
    EXPECT_TRUE(Input::GetKey(Key::F11));
    EXPECT_FALSE(Input::GetKeyDown(Key::F11));
    Frame([] { Input::SetKey(Key::F11, false); });
    EXPECT_TRUE(Input::GetKeyUp(Key::F11));
    EXPECT_FALSE(Input::GetKey(Key::F11));
}

TEST_F(InputTest, ATapWithinOneFrameStillPressesAndReleases) {
    // The flag tells whether the finger is down. For the same id the first true is a Down, the
    // second a Move, and the false an Up. All three must be kept in order, or a tap shorter than a
    // frame would be lost.
    Frame([] {
        Input::SetTouch(4, Vec2(10, 20), true);
        Input::SetTouch(4, Vec2(12, 20), true);
        Input::SetTouch(4, Vec2(12, 20), false);
    });
    const auto& events = Input::pointerEvents();
    // An ASSERT, because going on with fewer events would index past the end of the list.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].action, PointerAction::Down);
    EXPECT_EQ(events[1].action, PointerAction::Move);
    EXPECT_EQ(events[2].action, PointerAction::Up);
    // The touch list has one entry per finger with its latest phase, so three events make one
    // touch. An ended touch stays for this frame, to be seen once, and is gone in the next.
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    Frame([] {});
    EXPECT_TRUE(Input::touches().empty());
    EXPECT_TRUE(Input::pointerEvents().empty());
}

TEST_F(InputTest, TheMouseIsOnePointerAndLosingFocusReleasesEverything) {
    Frame([] {
        Input::SetMousePosition(Vec2(5, 5));
        Input::SetMouseButton(0, true);
        Input::SetTouch(2, Vec2(50, 50), true);
        Input::SetKey(Key::Up, true);
    });
    // The pressed mouse button counts as a touch with its own finger id, next to finger 2.
    ASSERT_EQ(Input::touches().size(), 2u);
    EXPECT_EQ(Input::touches()[0].fingerId, kMouseFinger);
    // Both pointers were down, so letting go must raise an Up for each of them, as the count below
    // expects, and not just clear the state silently.
    Frame([] { Input::ReleaseAll(); });
    EXPECT_FALSE(Input::GetControl(DrivingControl::Gas));
    EXPECT_FALSE(Input::GetMouseButton(0));
    int ups = 0;
    for (const PointerEvent& e : Input::pointerEvents()) ups += e.action == PointerAction::Up;
    EXPECT_EQ(ups, 2);
}

}  // namespace
}  // namespace sc
