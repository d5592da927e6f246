// The menus as a player goes through them, pressed by button names in a headless run.

#include <gtest/gtest.h>

#include "headless_run.h"

namespace sc::test {
namespace {

std::vector<std::string> UiStates(const nlohmann::json& summary) {
    std::vector<std::string> states;
    for (const auto& shown : summary["ui_states"]) states.push_back(shown["state"]);
    return states;
}

TEST(MenuRun, MainMenuGarageBuyEnvironmentLevelThreeAndPlay) {
    const auto dir = FreshDataDir("menu-run");
    const auto run = RunHeadless(
        "--scene MainMenu --max-seconds 20"
        " --press MainMenuScreen.GarageButtonPressed@4"
        " --press GaragePanelScreen.browsingCar=1@5"
        " --press TopBar.addCash=1500@5.5"
        " --press GaragePanelScreen.CheckCarForPurchase@6"
        " --press GaragePanelScreen.PurchaseCar@6.5"
        " --press GaragePanelScreen.PurchaseCar@6.6"  // a second press buys nothing
        " --press HUB.UnlockAllGame@6.8"              // the first ten levels open
        " --press GaragePanelScreen.PlayButtonPressed@7"
        " --press EnvironmentSelectionScreen.SelectEnvironment=0@10.5"
        " --press LevelSelectionScreen.StartLevel=3@14",
        dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.summary.is_object()) << run.output;
    EXPECT_EQ(UiStates(run.summary),
              (std::vector<std::string>{"MainMenu", "CarSelection", "EnvironmentSelection",
                                        "LevelSelection", "LevelLoading"}));
    EXPECT_EQ(run.summary["cash"], 100) << "a new player's 100, plus 1500, less the car's 1500";
    EXPECT_EQ(run.summary["selected_car"], 1);
    EXPECT_EQ(run.summary["level"], "Desert:3");
    std::vector<std::string> scenes;
    for (const auto& load : run.summary["scenes"]) scenes.push_back(load["scene"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu", "Gameplay"}));
}

TEST(MenuRun, ALockedCarBrowsedIsNeverDriven) {
    const auto dir = FreshDataDir("menu-locked-car");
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
    const auto run = RunHeadless(
        "--scene MainMenu --max-seconds 12"
        " --press DailyReward.ClosePanel@3.6"  // the calendar of the first visit, over the menu
        " --press MainMenuScreen.openshoppanel@4"
        " --press RewardBtnHandler.OnClickHandler@4.5"  // the shop's only advert button
        " --press Shop.ClosePanel@11",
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
    EXPECT_LT(run.summary["sim_seconds"].get<double>(), 7) << "Yes ended the run at once";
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
