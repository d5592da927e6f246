// The menus as a player goes through them, pressed by button names in a headless run.

#include <algorithm>

#include <gtest/gtest.h>

#include "headless_run.h"

namespace sc::test {
namespace {

// Keeps the order and the repeats, so a screen that is shown twice appears twice and the tests can
// compare the whole path.
std::vector<std::string> UiStates(const nlohmann::json& summary) {
    std::vector<std::string> states;
    for (const auto& shown : summary["ui_states"]) states.push_back(shown["state"]);
    return states;
}

// `list` is const, so a missing key is not added on access: each entry must already hold `key`,
// and its value must be a text or the conversion throws.
std::vector<std::string> Names(const nlohmann::json& list, const char* key) {
    std::vector<std::string> names;
    for (const auto& entry : list) names.push_back(entry[key]);
    return names;
}

// The whole way a player goes: the autopilot drives level 3 to the finish, Home on the level
// complete panel leads back to the main menu.
TEST(MenuRun, MainMenuGarageBuyEnvironmentLevelThreePlayToTheFinishAndHome) {
    const auto dir = FreshDataDir("menu-run");
    // A press reads Screen.Button@seconds, with =value before the @ where the button takes one.
    // The times have to follow the path through the menus, since each press needs its screen to be
    // up. The cash must also come before the purchase: 100 + 1500 = 1600 covers the car's 1500,
    // while the first 100 would not.
    const auto run = RunHeadless(
        "--scene MainMenu --max-seconds 62 --autopilot"
        " --press MainMenuScreen.GarageButtonPressed@4"
        " --press GaragePanelScreen.browsingCar=1@5"
        " --press TopBar.addCash=1500@5.5"
        " --press GaragePanelScreen.CheckCarForPurchase@6"
        " --press GaragePanelScreen.PurchaseCar@6.5"
        " --press GaragePanelScreen.PurchaseCar@6.6"  // a second press buys nothing
        " --press HUB.UnlockAllGame@6.8"              // the first ten levels open
        " --press GaragePanelScreen.PlayButtonPressed@7"
        " --press EnvironmentSelectionScreen.SelectEnvironment=0@10.5"
        " --press LevelSelectionScreen.StartLevel=3@14"
        " --press LevelCompletePanel.HomeButton@60",  // the level has long been finished
        dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.summary.is_object()) << run.output;
    // No label is added while the level is driven, so LevelLoading is followed directly by
    // MainMenu; the drive itself shows in "states" and "scenes" below.
    EXPECT_EQ(UiStates(run.summary),
              (std::vector<std::string>{"MainMenu", "CarSelection", "EnvironmentSelection",
                                        "LevelSelection", "LevelLoading", "MainMenu"}));
    EXPECT_EQ(run.summary["selected_car"], 1);
    EXPECT_NE(run.output.find("Level to load is: Desert : 3"), std::string::npos);
    EXPECT_NE(run.output.find("FBA_Event: levelComplete Event: Level_Complete_3"), std::string::npos)
        << "the bought car drove level 3 to its finish";
    const std::vector<std::string> states = Names(run.summary["states"], "state");
    EXPECT_NE(std::find(states.begin(), states.end(), "LevelComplete"), states.end());
    EXPECT_EQ(Names(run.summary["scenes"], "scene"),
              (std::vector<std::string>{"MainMenu", "Gameplay", "MainMenu"}));
    // With exceptions turned off, a missing or damaged file parses to a discarded value, which is
    // no object, so the ASSERT below reports it instead of a throw ending the test.
    const auto saved = nlohmann::json::parse(ReadAllText(dir / "GameData.json").value_or(""),
                                             nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["cash"], run.summary["cash"]) << "what the menu shows is what is saved";
    const std::string bought = "Car 1 bought for 1500 coins";
    // The second search starts one character after the first hit, so it can find only another
    // purchase. Without a first hit, npos + 1 wraps to 0 and the search covers the whole output
    // again, leaving the failure to the check on `first`.
    const size_t first = run.output.find(bought);
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(run.output.find(bought, first + 1), std::string::npos) << "bought once";
    // A lower bound, because the coins picked up on the way depend on the drive.
    EXPECT_GE(run.summary["cash"].get<int>(), 100)
        << "a new player's 100, plus 1500, less the car's 1500, plus the level's coins";
}

TEST(MenuRun, ALockedCarBrowsedIsNeverDriven) {
    const auto dir = FreshDataDir("menu-locked-car");
    // Car 3 is only browsed: Back leaves the garage with no purchase pressed, so the selection
    // must still be car 0 when the level starts. No environment is chosen either, which leaves
    // Desert for level 1. Nothing drives the car, and the time limit ends the run.
    const auto run = RunHeadless(
        "--scene MainMenu --max-seconds 12"
        " --press DailyReward.ClosePanel@3.6"  // the calendar of the first visit, over the menu
        " --press MainMenuScreen.GarageButtonPressed@4"
        " --press GaragePanelScreen.browsingCar=3@5"
        " --press TopBar.BackBtn@5.5"
        " --press MainMenuScreen.PlayButtonPressed@6"
        " --press LevelSelectionScreen.StartLevel=1@7",
        dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.summary["selected_car"], 0) << "the owned car, not the browsed school bus";
    EXPECT_EQ(run.summary["level"], "Desert:1");
}

TEST(MenuRun, ShopOpensFromTheMainMenuAndPaysFiveHundredCoinsForAnAdvert) {
    const auto dir = FreshDataDir("menu-shop");
    // The advert is started at 4.5 s and the shop closed at 13 s; the gap has to outlast the
    // advert, or the 500 coins would not yet be paid and the close would come too early.
    const auto run = RunHeadless(
        "--scene MainMenu --max-seconds 14"
        " --press DailyReward.ClosePanel@3.6"  // the calendar of the first visit, over the menu
        " --press MainMenuScreen.openshoppanel@4"
        " --press RewardBtnHandler.OnClickHandler@4.5"  // the shop's only advert button
        " --press Shop.ClosePanel@13",                  // once the advert has closed
        dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("no screen Shop to open"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Going back from: Shop to MainMenuPanel"), std::string::npos)
        << "the shop was open, on the back stack above the main menu";
    // The shop keeps the label of the screen below it; closing it labels the main menu again.
    EXPECT_EQ(UiStates(run.summary), (std::vector<std::string>{"MainMenu", "MainMenu"}));
    EXPECT_EQ(run.summary["cash"], 600) << "a new player's 100 and the advert's 500";
}

TEST(MenuRun, TheMenuOpensTheDailyRewardOncePerDayAtItsArrival) {
    // Both runs share this folder, so the second one starts from the save in which the first has
    // claimed its day. The fixed --date keeps them on the same day even if midnight passes between
    // them.
    const auto dir = FreshDataDir("menu-daily");
    const auto first = RunHeadless(
        "--scene MainMenu --max-seconds 6 --date 2026-12-24 --press DailyReward.ClaimReward@5",
        dir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Trying to show Daily Reward"), std::string::npos)
        << "a day not yet claimed opens the calendar when the menu arrives";
    EXPECT_EQ(first.summary["cash"], 600) << "a new player's 100 and day 1's 500";
    const auto again = RunHeadless("--scene MainMenu --max-seconds 6 --date 2026-12-24", dir);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("Trying to show Daily Reward"), std::string::npos)
        << "the claimed day does not open it again";
}

TEST(MenuRun, BackOnTheMainMenuAsksToQuitNoReturnsAndYesSavesAndEndsTheGame) {
    const auto dir = FreshDataDir("menu-exit");
    // The reward is claimed and its calendar closed first, so that Back reaches the main menu.
    // Back then opens the prompt at 4, 5 and 6 s; it is left by No at 4.5, by Back at 5.5 and by
    // Yes at 6.5, which gives the six labels expected below.
    const auto run = RunHeadless(
        "--scene MainMenu --max-seconds 30 --date 2026-12-24"
        " --press DailyReward.ClaimReward@3.6 --press DailyReward.ClosePanel@3.7"
        " --press UiController.BackButton@4 --press ExitPromptPanel.ExitNo@4.5"
        " --press UiController.BackButton@5 --press UiController.BackButton@5.5"  // Back on it: No
        " --press UiController.BackButton@6 --press ExitPromptPanel.ExitYes@6.5",
        dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.summary.is_object()) << run.output;
    EXPECT_EQ(UiStates(run.summary), (std::vector<std::string>{"MainMenu", "Exit", "MainMenu",
                                                               "Exit", "MainMenu", "Exit"}));
    // Yes is pressed at 6.5 s of the 30 allowed, so a run that went on to its time limit would
    // fail here.
    EXPECT_LT(run.summary["sim_seconds"].get<double>(), 7) << "Yes ended the run at once";
    // The last save is compared with the quitting line. If nothing was saved, `saved` is npos, the
    // largest value there is, and the comparison below fails as it should.
    const std::size_t saved = run.output.rfind("SaveManager: saved");
    const std::size_t quit = run.output.find("Exit: progress saved, quitting");
    ASSERT_NE(quit, std::string::npos) << run.output;
    EXPECT_LT(saved, quit) << "saved before quitting";
    const auto record = nlohmann::json::parse(ReadAllText(dir / "GameData.json").value_or(""),
                                              nullptr, false);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["cash"], 600) << "the day's claim is on disk";
}

}  // namespace
}  // namespace sc::test
