/*
 * Loads the gameplay HUD from the shipped assets and plays touches, keys and gamepad input into
 * its driving buttons, checking which operations reach a recording component. Scripted input goes
 * in through Tap or Frame, the UI event system turns it into presses and releases, and the
 * recorder appends a string such as "gas_input(true)" to its calls list. Steps within a test share
 * that list, so they clear it where one stretch of input is to be checked by itself. The last test
 * sends no input and checks elements at fixed paths.
 */
#include <gmock/gmock.h>

#include "platform/engine/template.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui_scene.h"

namespace sc::test {
namespace {

// The shipped HUD, its driving buttons bound to a recording stand-in for the game's controls.
class DrivingButtonsTest : public UiScene {
protected:
    DrivingButtonsTest() {
        // The asset root comes first because the template is named by a path below it.
        Resources::SetRoot(STUNTCAR_ASSETS);
        const Template* hud = Template::Load("ui/gameplay_hud");
        // A fatal ASSERT returns from the enclosing function, which a constructor does not allow,
        // so the checks here record a failure and carry on.
        EXPECT_NE(hud, nullptr);
        root = &Instantiate(*hud);
        inputs = root->transform().Find("Controls")->gameObject().GetComponent<RecordingInputs>();
        EXPECT_NE(inputs, nullptr);
    }

    Vec2 CenterOf(const std::string& button) {
        return Find(button).GetComponent<RectTransform>()->ScreenCenter();
    }
    // The name must exist under "Controls/" in the template, since the result of the lookup is
    // dereferenced directly.
    GameObject& Find(const std::string& button) {
        return root->transform().Find("Controls/" + button)->gameObject();
    }

    GameObject* root = nullptr;
    RecordingInputs* inputs = nullptr;
};

struct Control {
    const char* button;
    const char* operation;
    Key key;
    GamepadButton pad;
};

// Each row gets the same touch, key and controller check in the first test, so a button added here
// is covered without further code.
const Control kControls[] = {
    {"Gas", "gas_input", Key::Right, GamepadButton::A},
    {"Reverse", "reverse_input", Key::Left, GamepadButton::B},
    {"Brake", "brake_input", Key::Space, GamepadButton::X},
    {"FrontLean", "front_flip", Key::Down, GamepadButton::RightShoulder},
    {"BackLean", "back_flip", Key::Up, GamepadButton::LeftShoulder},
};

TEST_F(DrivingButtonsTest, TouchKeyAndControllerEachPressAndReleaseEveryControl) {
    Input::AddGamepad(1);
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.button);
        const std::string down = std::string(c.operation) + "(true)",
                          up = std::string(c.operation) + "(false)";
        inputs->calls.clear();
        Tap(3, CenterOf(c.button), true);
        // Checked while the finger is still down, so a button that reported its press on lifting
        // would fail.
        EXPECT_EQ(inputs->calls, std::vector<std::string>{down});
        // The slide must add no entry: a release here and another at the lift would leave three
        // entries instead of two.
        Frame([&] { Input::SetTouch(3, Vec2(5, 5), true); });  // slides off: still held
        Tap(3, Vec2(5, 5), false);
        EXPECT_EQ(inputs->calls, (std::vector<std::string>{down, up}))
            << "released where the finger lifted";

        inputs->calls.clear();
        Frame([&] { Input::SetKey(c.key, true); });
        Frame([&] { Input::SetKey(c.key, false); });
        EXPECT_EQ(inputs->calls, (std::vector<std::string>{down, up})) << "by key";

        inputs->calls.clear();
        Frame([&] { Input::SetGamepadButton(1, c.pad, true); });
        Frame([&] { Input::SetGamepadButton(1, c.pad, false); });
        EXPECT_EQ(inputs->calls, (std::vector<std::string>{down, up})) << "by controller";
    }
}

TEST_F(DrivingButtonsTest, TwoFingersHoldTwoButtonsAndAButtonHeldTwiceReleasesOnce) {
    Tap(1, CenterOf("Gas"), true);
    Tap(2, CenterOf("FrontLean"), true);
    // Gas now has two holders, finger 1 and the key, yet no second "gas_input(true)" is expected.
    // The operation is called for the first hold and for the last release.
    Frame([] { Input::SetKey(Key::Right, true); });  // the key joins the finger on gas
    Tap(1, CenterOf("Gas"), false);
    EXPECT_EQ(inputs->calls, (std::vector<std::string>{"gas_input(true)", "front_flip(true)"}))
        << "gas stays held by the key";
    Frame([] { Input::SetKey(Key::Right, false); });
    Tap(2, CenterOf("FrontLean"), false);
    EXPECT_EQ(inputs->calls, (std::vector<std::string>{"gas_input(true)", "front_flip(true)",
                                                       "gas_input(false)", "front_flip(false)"}));
}

TEST_F(DrivingButtonsTest, AControllerUnpluggedWhileDrivingReleasesItsButtons) {
    Frame([] {
        Input::AddGamepad(4);
        // Gas answers to the trigger axis as well as to the A button listed in kControls.
        Input::SetGamepadAxis(4, GamepadAxis::RightTrigger, 1);
        Input::SetGamepadButton(4, GamepadButton::LeftShoulder, true);
    });
    // Both presses begin in one frame, so the test does not depend on which is reported first.
    EXPECT_THAT(inputs->calls,
                ::testing::UnorderedElementsAre("gas_input(true)", "back_flip(true)"));
    inputs->calls.clear();
    // No button-up or axis-zero event is sent. Removing the pad has to produce both releases by
    // itself, or the operations would stay on.
    Frame([] { Input::RemoveGamepad(4); });
    EXPECT_THAT(inputs->calls,
                ::testing::UnorderedElementsAre("gas_input(false)", "back_flip(false)"));
}

TEST_F(DrivingButtonsTest, AButtonHiddenOrLockedWhileHeldLetsGo) {
    Tap(1, CenterOf("Gas"), true);
    // No frame runs between this and the check below, so the release has to come from the
    // deactivation itself.
    Find("Gas").SetActive(false);
    EXPECT_EQ(inputs->calls, (std::vector<std::string>{"gas_input(true)", "gas_input(false)"}));
    Tap(1, CenterOf("Gas"), false);
    EXPECT_EQ(inputs->calls.size(), 2u) << "lifting the finger later calls nothing more";

    inputs->calls.clear();
    Tap(2, CenterOf("Reverse"), true);
    Find("Reverse").GetComponent<Button>()->interactable = false;
    // Locking is a plain field write, unlike hiding, so the release is expected once the next
    // frame is processed, even one without events.
    Frame([] {});
    EXPECT_EQ(inputs->calls,
              (std::vector<std::string>{"reverse_input(true)", "reverse_input(false)"}));
    Tap(2, CenterOf("Reverse"), false);
    Tap(3, CenterOf("Reverse"), true);
    Frame([] { Input::SetKey(Key::Left, true); });
    EXPECT_EQ(inputs->calls.size(), 2u) << "a locked button takes no finger and no key";
}

TEST_F(DrivingButtonsTest, TheHudHasTheCountersAndTheBarTheGameManagerWritesAtItsPaths) {
    for (const char* path :
         {"CoinsAchievedText", "TotalCoins", "LevelNumberText", "Countdown/CountdownText"})
        EXPECT_NE(root->transform().Find(path)->gameObject().GetComponent<Text>(), nullptr) << path;
    Image* bar = root->transform().Find("DistanceBar")->gameObject().GetComponent<Image>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->fillAmount(), 0);
    EXPECT_FALSE(bar->raycastTarget);
}

}  // namespace
}  // namespace sc::test
