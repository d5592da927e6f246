// The settings screens as shipped, worked with the keyboard and a controller alone: the
// highlight and Enter reach the switches, a control is rebound by a press of its button and
// then of the new key (Esc cancels without leaving the screen), and the profile refuses an age
// that is not a whole number on screen, keeping the stored one.

#include <functional>

#include "live_record_fixture.h"

#include "menus/controls_screen.h"
#include "menus/credentials.h"
#include "menus/settings_panel.h"
#include "menus/ui_controller.h"
#include "platform/input/control_bindings_prefs.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/ui/button_navigation.h"
#include "platform/ui/ui_event_system.h"

namespace sc::test {
namespace {

// Runs the real screen templates frame by frame with simulated input. A test hands over its input
// through Run, Press or Type, and the input hook delivers it inside the next engine frame.
class SettingsScreensTest : public LiveRecordTest {
protected:
    SettingsScreensTest() {
        Input::Reset();
        UiEventSystem::Reset();
        Screen::SetSize(1280, 720);
        engine.SetInputHook([this] {
            // Input changes must fall between BeginEvents and EndEvents. The callback is cleared
            // after one use, so each set of events is delivered in a single frame, and the UI
            // handles them once the frame's input is complete.
            Input::BeginEvents();
            if (events_) events_();
            events_ = nullptr;
            Input::EndEvents(1.0f / 60);
            UiEventSystem::Process();
        });
        controller = &GameObject::Create("UiController").AddComponent<UiController>();
        for (const char* screen : {"ui/settings_panel", "ui/controls_panel", "ui/profile_panel"})
            Instantiate(*Template::Load(screen));
        // Frames without input let the new screens settle before a test opens one.
        Run({});
    }
    ~SettingsScreensTest() override {
        // Key bindings and input state are static, so a rebound key or a held button would
        // otherwise leak into the next test.
        ControlMap::ResetToDefaults();
        Input::Reset();
        UiEventSystem::Reset();
    }

    /// One frame with these input events, then one with none.
    void Run(std::function<void()> events) {
        events_ = std::move(events);
        // The first frame delivers the events. By the second the hook has cleared them, which
        // leaves time for a reaction that comes one frame later.
        engine.Frame(1.0 / 60);
        engine.Frame(1.0 / 60);
    }
    void Press(Key key) {
        // The key stays down for two frames and is then up for two, so one Press takes four
        // frames.
        Run([key] { Input::SetKey(key, true); });
        Run([key] { Input::SetKey(key, false); });
    }
    void Type(const std::string& text) {
        Run([text] { Input::AddText(text); });
    }
    std::string Highlighted(const char* screen) {
        const GameObject* panel = GameObject::Find(screen);
        // Gives the button's parent and own name, such as "Music/Switch". A missing panel,
        // navigation or highlight gives an empty string, so a comparison fails with a message
        // instead of crashing on null.
        const ButtonNavigation* navigation = panel ? panel->GetComponent<ButtonNavigation>() : nullptr;
        const Button* button = navigation ? navigation->highlighted() : nullptr;
        return button ? button->transform().parent()->gameObject().name() + "/" + button->name()
                      : "";
    }

    UiController* controller = nullptr;

private:
    std::function<void()> events_;
};

TEST_F(SettingsScreensTest, TheKeyboardAloneSwitchesAndRebindsAndEscCancelsAListening) {
    ASSERT_TRUE(controller->OpenNamed("SettingsPanel"));
    Run({});
    EXPECT_EQ(Highlighted("SettingsPanel"), "Music/Switch");
    Press(Key::Return);
    EXPECT_FALSE(Stored().ismusic) << "Enter on the music switch";
    Press(Key::Down);
    EXPECT_EQ(Highlighted("SettingsPanel"), "Effects/Switch");

    SettingsPanel::Instance->OpenScreen("ControlsPanel");
    Run({});
    EXPECT_EQ(Highlighted("ControlsPanel"), "Gas/Rebind");
    // Enter on a Rebind button starts the listening, and the next key pressed becomes the binding.
    Press(Key::Return);
    EXPECT_EQ(ControlsScreen::Instance->listening(), DrivingControl::Gas);
    Press(Key::Down);  // the new key, not a move of the highlight
    EXPECT_EQ(ControlMap::ForKey(Key::Down), DrivingControl::Gas);
    // Down belonged to the nose-down control before. A key drives one control only, so that
    // control loses Down and keeps S.
    EXPECT_EQ(ControlMap::Binding(DrivingControl::FrontLean).keys, std::vector<Key>{Key::S});
    EXPECT_EQ(Highlighted("ControlsPanel"), "Gas/Rebind");
    EXPECT_EQ(ControlsScreen::Instance->message->text, "Gas is now Down, taken from Nose down");
    PlayerPrefs::Reload();
    // Keys stand left of the bar and controller buttons right of it. Binding a key replaces the
    // keys and leaves the buttons alone.
    EXPECT_EQ(PlayerPrefs::GetString("Controls_Gas"), "Down | A DpadRight") << "stored at once";

    Press(Key::Return);
    Press(Key::Escape);
    EXPECT_EQ(ControlsScreen::Instance->listening(), DrivingControl::None);
    EXPECT_EQ(controller->Top(), ControlsScreen::Instance.get()) << "Esc cancels, it stays";
    EXPECT_EQ(ControlMap::Binding(DrivingControl::Gas).keys, std::vector<Key>{Key::Down});

    Press(Key::Return);
    Run([] {
        // The gamepad is connected and its button pressed in the same frame, while the screen is
        // already listening.
        Input::AddGamepad(0);
        Input::SetGamepadButton(0, GamepadButton::Y, true);
    });
    EXPECT_EQ(ControlMap::ForButton(GamepadButton::Y), DrivingControl::Gas) << "a controller button";
    // The button is let go so that it is not still held when the next listening starts.
    Run([] { Input::SetGamepadButton(0, GamepadButton::Y, false); });

    Press(Key::Return);
    Press(Key::Tab);
    EXPECT_EQ(ControlsScreen::Instance->message->text, "Tab keeps its own job; choose another key");
    ControlsScreen::Instance->ResetDefaults();
    for (const DrivingControl control : ControlMap::kBindable)
        EXPECT_EQ(ControlMap::Binding(control), ControlMap::DefaultBinding(control));
    // Reading the preferences again and loading them would bring the old Down binding back if the
    // reset had changed only memory.
    PlayerPrefs::Reload();
    ControlBindingsPrefs::Load();
    EXPECT_EQ(ControlMap::Binding(DrivingControl::Gas), ControlMap::DefaultBinding(DrivingControl::Gas))
        << "the reset is stored";

    // This is the same key that cancelled a listening above. With nothing listening, it closes the
    // screen.
    Press(Key::Escape);
    EXPECT_EQ(controller->Top(), SettingsPanel::Instance.get()) << "Esc goes back when not listening";
    EXPECT_TRUE(SettingsPanel::Instance->gameObject().activeSelf());
}

TEST_F(SettingsScreensTest, TheProfileTypedWithKeysRefusesAnAgeThatIsNotAWholeNumber) {
    HUB::Instance()->database.player_name = "Default";
    HUB::Instance()->database.age = 20;
    ASSERT_TRUE(controller->OpenNamed("ProfilePanel"));
    Run({});
    Credentials& form = *GameObject::Find("ProfilePanel")->GetComponent<Credentials>();
    EXPECT_EQ(Highlighted("ProfilePanel"), "Name/Edit");
    Press(Key::Return);
    ASSERT_NE(UiEventSystem::focused(), nullptr) << "Enter gives the name field the keys";
    Type("Zoe");
    Press(Key::Return);
    EXPECT_EQ(UiEventSystem::focused(), nullptr) << "Enter ends the edit and does not start another";
    Press(Key::Down);
    EXPECT_EQ(Highlighted("ProfilePanel"), "Age/Edit");
    Press(Key::Return);
    // Two backspaces remove the two digits of the stored 20, so the field then holds exactly "1x".
    Press(Key::Backspace);
    Press(Key::Backspace);
    Type("1x");
    Press(Key::Escape);
    EXPECT_EQ(controller->Top(), &form) << "Esc ends the typing, not the screen";
    EXPECT_EQ(form.age->text(), "1x");
    form.save_continue();
    EXPECT_EQ(form.message->text, "Age must be a whole number");
    // The refused text does not stay in the field; the form puts the stored value back.
    EXPECT_EQ(form.age->text(), "20") << "the stored age is shown again";
    EXPECT_EQ(HUB::Instance()->database.age, 20);

    form.age->SetText("31");
    form.save_continue();
    // The name typed before the refused save is still in the form, so it is stored now, together
    // with the corrected age.
    EXPECT_EQ(Stored().player_name, "Zoe");
    EXPECT_EQ(Stored().age, 31);
    EXPECT_EQ(form.message->text, "Profile saved");
}

}  // namespace
}  // namespace sc::test
