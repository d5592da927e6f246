// The settings as a player leaves them: set in one headless run, in force at the next start of
// the game on the same data folder (through the splash and the device tier's quality preset).

#include <gtest/gtest.h>

#include "headless_run.h"

namespace sc::test {
namespace {

TEST(SettingsRun, WhatThePlayerSetIsAppliedAgainAtTheNextStart) {
    const auto dir = FreshDataDir("settings-run");
    const auto first = RunHeadless(
        "--scene MainMenu --max-seconds 7"
        " --press DailyReward.ClosePanel@4.2"
        " --press MainMenuScreen.SettingsButtonPressed@4.5"
        " --press SettingsPanel.ToggleMusic@5"
        " --press SettingsPanel.StepSound=-0.3@5.1"
        " --press SettingsPanel.StepBrightness=-0.2@5.2"
        " --press SettingsPanel.QualitySettings=0@5.3"
        " --press SettingsPanel.ToggleGhost@5.4"
        " --press SettingsPanel.OpenScreen=ControlsPanel@5.5"
        " --press ControlsScreen.BindKey=Gas=K@5.6"
        " --press ControlsScreen.BindButton=Pause=Y@5.7",
        dir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_TRUE(first.summary.is_object()) << first.output;
    const nlohmann::json set = first.summary["settings"];

    const auto second = RunHeadless("--scene Splash --max-seconds 12", dir);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const nlohmann::json again = second.summary["settings"];
    EXPECT_EQ(again["music"], false);
    EXPECT_NEAR(again["effects_volume"].get<double>(), 0.5, 1e-6) << "the new record's 0.8, less 0.3";
    EXPECT_NEAR(again["brightness"].get<double>(), 0.45, 1e-6);
    EXPECT_EQ(again["quality"], 0) << "the player's choice outlasts the device tier's preset";
    EXPECT_EQ(again["show_ghost"], false);
    EXPECT_EQ(again["controls"]["Gas"], "K | A DpadRight");
    EXPECT_EQ(again["controls"]["Pause"], "P | Y");
    EXPECT_EQ(again, set) << "everything as the first run left it";
}

}  // namespace
}  // namespace sc::test
