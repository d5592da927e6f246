// Every way of buying or unlocking in the menu, pressed by button names in headless runs: what
// the balance is after, what the player owns, and which panels came up on the way.

#include <gtest/gtest.h>

#include "headless_run.h"

namespace sc::test {
namespace {

// One row of the table: the presses that make up a case and the state expected after them, checked
// both in the run's summary and in the save file.
struct PurchaseCase {
    const char* name;
    const char* presses;  ///< after the garage opened at 4 s on a new player's 100 coins
    // The exact balance at the end. For CarConfirmedTwice it is 100 + 5000 - 1500 = 3600; a second
    // charge would leave 2100. For PaintWithTheExactPrice it is 100 + 150 - 250 = 0.
    int cash;
    // Indexed by car number, true meaning still locked; the paints below work the same way.
    std::vector<bool> carsLocked;
    std::vector<bool> paintsLocked;
    std::vector<std::string> panels;  ///< opened after the garage, in order
};

// googletest finds this overload by the argument's type and prints the case's name on a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const PurchaseCase& c, std::ostream* out) { *out << c.name; }

// What a new player has: car 0 and paint 0 are owned. Both lists must stay above kCases, which
// copies them while it is initialised; objects of one source file are initialised in the order
// they are defined.
const std::vector<bool> kNewCars = {false, true, true, true};
const std::vector<bool> kNewPaints = {false, true, true, true, true, true, true, true};

// Takes the list by value, so the constants stay as they are: With(kNewCars, 1) gives false,
// false, true, true. `owned` must be a valid index, since [] does not check it.
std::vector<bool> With(std::vector<bool> locks, int owned) {
    locks[owned] = false;
    return locks;
}

// A missing file reads as JSON null and a damaged one as a discarded value. Neither is an object,
// so the caller's is_object check catches both without an exception.
nlohmann::json SavedRecord(const std::filesystem::path& dir) {
    return nlohmann::json::parse(ReadAllText(dir / "GameData.json").value_or("null"), nullptr, false);
}

// The green rocket costs 1500, the first paint on sale 250; a new player has 100 coins. An
// advert pays some seconds after it was asked for.
const PurchaseCase kCases[] = {
    {"CarWithTheExactPrice",
     " --press TopBar.addCash=1400@4.6 --press GaragePanelScreen.CheckCarForPurchase@5"
     " --press GaragePanelScreen.ConfirmPurchase@5.5",
     0, With(kNewCars, 1), kNewPaints, {"ConfirmPurchasePanel", "ItemUnlockedPanel"}},
    {"CarOneCoinShort",
     " --press TopBar.addCash=1399@4.6 --press GaragePanelScreen.CheckCarForPurchase@5"
     " --press GaragePanelScreen.ConfirmPurchase@5.5",  // no prompt is open: buys nothing
     1499, kNewCars, kNewPaints, {"NotEnoughCashPanel"}},
    {"CarPromptDeclined",
     " --press TopBar.addCash=1400@4.6 --press GaragePanelScreen.CheckCarForPurchase@5"
     " --press ConfirmPurchasePanel.ClosePanel@5.3 --press GaragePanelScreen.ConfirmPurchase@5.5",
     1500, kNewCars, kNewPaints, {"ConfirmPurchasePanel"}},
    {"CarConfirmedTwice",
     " --press TopBar.addCash=5000@4.6 --press GaragePanelScreen.CheckCarForPurchase@5"
     " --press GaragePanelScreen.ConfirmPurchase@5.5 --press GaragePanelScreen.ConfirmPurchase@5.52",
     3600, With(kNewCars, 1), kNewPaints, {"ConfirmPurchasePanel", "ItemUnlockedPanel"}},
    {"CarPromptBackedOutOfWithEsc",
     " --press TopBar.addCash=1400@4.6 --press GaragePanelScreen.CheckCarForPurchase@5"
     " --press UiController.BackButton@5.3 --press GaragePanelScreen.ConfirmPurchase@5.5",
     1500, kNewCars, kNewPaints, {"ConfirmPurchasePanel"}},
    {"PaintWithTheExactPrice",
     " --press GaragePanelScreen.PaintShopPanel@4.5 --press TopBar.addCash=150@4.6"
     " --press PaintShop.paint_clicked=1@5 --press GaragePanelScreen.ConfirmPurchase@5.5",
     0, kNewCars, With(kNewPaints, 1), {"PaintShop", "ConfirmPurchasePanel", "ItemUnlockedPanel"}},
    {"PaintOneCoinShort",
     " --press GaragePanelScreen.PaintShopPanel@4.5 --press TopBar.addCash=149@4.6"
     " --press PaintShop.paint_clicked=1@5 --press GaragePanelScreen.ConfirmPurchase@5.5",
     249, kNewCars, kNewPaints, {"PaintShop", "NotEnoughCashPanel"}},
    {"ShortOfCoinsTheNoticeLeadsToTheShop",
     " --press GaragePanelScreen.CheckCarForPurchase@5 --press TopBar.OpenShopPanel@5.5"
     " --press RewardBtnHandler.OnClickHandler@5.6",
     600, kNewCars, kNewPaints, {"NotEnoughCashPanel", "Shop"}},
    {"CarUnlockedByAnAdvert",
     " --press GaragePanelScreen.UnlockSelectedCarViaAds@5",
     100, With(kNewCars, 1), kNewPaints, {"ItemUnlockedPanel"}},
};

class PurchaseRun : public ::testing::TestWithParam<PurchaseCase> {};

TEST_P(PurchaseRun, PaysAndGivesWhatItShould) {
    const PurchaseCase& c = GetParam();
    // Named after the case, so each case starts from its own folder and not from another's coins
    // and locks.
    const auto dir = FreshDataDir(std::string("purchase-") + c.name);
    // Every case begins in the garage with car 1 in view. `presses` starts with a space, which
    // keeps it apart from the last option here. The 20 seconds leave room for an advert to finish
    // and pay.
    const auto run = RunHeadless(
        std::string("--scene MainMenu --max-seconds 20 --date 2026-12-24"
                    " --press DailyReward.ClosePanel@3.6"
                    " --press MainMenuScreen.GarageButtonPressed@4"
                    " --press GaragePanelScreen.browsingCar=1@4.5") +
            c.presses,
        dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.summary.is_object()) << run.output;
    EXPECT_EQ(run.summary["cash"], c.cash) << run.output;
    const nlohmann::json saved = SavedRecord(dir);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["cash"], c.cash) << "saved at once";
    EXPECT_EQ(saved["iscarlocked"].get<std::vector<bool>>(), c.carsLocked);
    EXPECT_EQ(saved["ispaintlocked"].get<std::vector<bool>>(), c.paintsLocked);
    std::vector<std::string> panels = run.summary["panels_opened"];
    // Drops what was opened up to and including the garage, so a row lists only its own panels.
    // The check for end() has to be an ASSERT: garage + 1 would otherwise step past the end of the
    // list.
    const auto garage = std::find(panels.begin(), panels.end(), "GaragePanel");
    ASSERT_NE(garage, panels.end());
    EXPECT_EQ(std::vector<std::string>(garage + 1, panels.end()), c.panels);
}

// Names each test after its row instead of a number. googletest takes only letters, digits and
// underscores here, and no name twice, so a new row's name has to follow that.
INSTANTIATE_TEST_SUITE_P(Menu, PurchaseRun, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PurchaseRun, AnEnvironmentUnlockedByAnAdvertIsAnnounced) {
    const auto dir = FreshDataDir("purchase-environment");
    // Environment 1 is Beach: the same index is unlocked by the press, read back from the save's
    // _values and named in the announcement.
    const auto run = RunHeadless(
        "--scene MainMenu --max-seconds 20 --date 2026-12-24"
        " --press DailyReward.ClosePanel@3.6"
        " --press TopBar.OpenEnvironmentSelection@4.5"
        " --press EnvironmentSelectionScreen.UnlockEnvironmentViaAd=1@5",
        dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(SavedRecord(dir)["EnvironmentUnlocked"]["_values"][1], 1) << run.output;
    const std::vector<std::string> panels = run.summary["panels_opened"];
    EXPECT_EQ(panels.back(), "ItemUnlockedPanel");
    EXPECT_NE(run.output.find("Menus: UNLOCKED: Beach levels"), std::string::npos);
}

}  // namespace
}  // namespace sc::test
