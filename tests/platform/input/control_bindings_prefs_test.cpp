// The player's bindings kept in the preferences: read back at the next start, and a damaged
// entry logged and replaced by its control's default.

#include "platform/input/control_bindings_prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/input/input.h"
#include "platform/engine/temp_dir.h"

namespace sc {
namespace {

using C = DrivingControl;
using testing::HasSubstr;

class ControlBindingsPrefsTest : public ::testing::Test {
protected:
    ControlBindingsPrefsTest() {
        DataFolder::SetOverride(dir_.path());
        PlayerPrefs::Reload();
    }
    ~ControlBindingsPrefsTest() override {
        ControlMap::ResetToDefaults();
        Input::Reset();
        PlayerPrefs::Reload();
        DataFolder::SetOverride({});
    }
    /// A new start: the preferences read from the file, the map from them.
    void Restart() {
        ControlMap::ResetToDefaults();
        PlayerPrefs::Reload();
        ControlBindingsPrefs::Load();
    }

    Log::Capture log_;
    test::TempDir dir_;
};

TEST_F(ControlBindingsPrefsTest, BindingsAreReadBackAtTheNextStartAndDrive) {
    ControlMap::BindKey(C::Gas, Key::K);
    ControlMap::BindButton(C::Pause, GamepadButton::Y);
    ControlBindingsPrefs::Save();
    Restart();
    EXPECT_EQ(ControlMap::Binding(C::Gas).keys, std::vector<Key>{Key::K});
    EXPECT_EQ(ControlMap::ForButton(GamepadButton::Y), C::Pause);
    EXPECT_EQ(PlayerPrefs::GetString("Controls_Gas"), "K | A DpadRight");

    // The driving and the axes follow the new key; the old one holds nothing.
    Input::SetKey(Key::K, true);
    EXPECT_TRUE(Input::GetControl(C::Gas));
    Input::EndEvents(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    Input::SetKey(Key::K, false);
    Input::SetKey(Key::D, true);
    EXPECT_FALSE(Input::GetControl(C::Gas));
    EXPECT_TRUE(log_.lines(Log::Level::Warning).empty());
}

TEST_F(ControlBindingsPrefsTest, ADamagedBindingIsLoggedAndTheDefaultUsed) {
    const struct {
        const char* stored;
        const char* why;
    } damaged[] = {
        {"Right D", "no bar"},
        {"Rocket | A", "an unknown key"},
        {"Escape | A", "a key with its own job"},
        {" | A", "no key"},
        {"K | ", "no button"},
        {"K | A | B", "two bars"},
    };
    for (const auto& d : damaged) {
        PlayerPrefs::SetString("Controls_Gas", d.stored);
        PlayerPrefs::SetString("Controls_Brake", "B | Y");
        PlayerPrefs::Save();
        Restart();
        EXPECT_EQ(ControlMap::Binding(C::Gas), ControlMap::DefaultBinding(C::Gas)) << d.why;
        EXPECT_EQ(ControlMap::Binding(C::Brake).keys, std::vector<Key>{Key::B})
            << "a good entry beside it still counts";
        ASSERT_FALSE(log_.lines(Log::Level::Warning).empty()) << d.why;
        EXPECT_THAT(log_.lines(Log::Level::Warning).back(),
                    HasSubstr("the stored binding of Gas"));
    }
    // A stored entry of another type, and two controls on one key, come back as the defaults.
    PlayerPrefs::SetInt("Controls_Reverse", 3);
    PlayerPrefs::SetString("Controls_Brake", "D | X");
    PlayerPrefs::Save();
    Restart();
    for (const C control : ControlMap::kBindable)
        EXPECT_EQ(ControlMap::Binding(control), ControlMap::DefaultBinding(control))
            << EnumName(control);
}

}  // namespace
}  // namespace sc
