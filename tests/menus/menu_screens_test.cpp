// The menu screens in the menu scene: buying and unlocking cars and paints against the balance,
// the environment tiles and their unlocks, the level grid's locks and stars.

#include <gtest/gtest.h>

#include "core/gameplay_world.h"
#include "menus/confirmation_panels.h"
#include "menus/environment_selection_screen.h"
#include "menus/garage_panel_screen.h"
#include "menus/level_selection_screen.h"
#include "menus/top_bar.h"
#include "save/save_manager.h"

namespace sc::test {
namespace {

using Env = GameplayEnvironment;

class MenuScreensTest : public ::testing::Test {
protected:
    MenuScreensTest() {
        EXPECT_TRUE(world.engine.scenes().LoadScene(2));
        world.RunFor(3.5);  // the first visit's intro
        garage = GaragePanelScreen::Instance.get();
    }
    GameData& record() { return world.record(); }
    void Reward(const std::string& key) {
        world.engine.events().Get<OnUserEarnedReward>("OnUserEarnedReward")->InvokeEvent(key);
    }
    /// The record as the save file has it now.
    GameData Saved() {
        GameData saved;
        SaveManager::LoadData(saved, HUB::Instance()->default_data);
        return saved;
    }
    void OpenGarage() {
        TopBar::Instance->openGarage();
        world.RunFor(0.1);
    }

    GameplayWorld world;
    GaragePanelScreen* garage = nullptr;
};

TEST_F(MenuScreensTest, CarsAreBoughtOnlyWithTheCoinsAndOnlyOnce) {
    ASSERT_TRUE(garage);
    OpenGarage();
    const int price = garage->CarData[2].carPrice;
    record().cash = price - 1;
    garage->browsingCar(2);
    garage->CheckCarForPurchase();
    EXPECT_FALSE(ConfirmPurchasePanel::IsOpen()) << "one coin short";
    EXPECT_TRUE(NotEnoughCashPanel::IsOpen());
    NotEnoughCashPanel::Instance->ClosePanel();
    garage->PurchaseCar();
    EXPECT_TRUE(record().iscarlocked[2]);
    EXPECT_EQ(record().cash, price - 1);

    record().cash = price;
    garage->CheckCarForPurchase();
    EXPECT_TRUE(ConfirmPurchasePanel::IsOpen());
    garage->browsingCar(3);  // what the prompt was opened for is bought, not what is shown now
    garage->PurchaseCar();
    garage->PurchaseCar();
    EXPECT_FALSE(record().iscarlocked[2]);
    EXPECT_TRUE(record().iscarlocked[3]);
    EXPECT_EQ(record().cash, 0) << "bought once";
    EXPECT_EQ(Saved().cash, 0);
    EXPECT_EQ(TopBar::Instance->CashText->text, "0");

    Reward("unlock_selected_car_via_ads");  // car 2, owned now, is the one shown
    garage->browsingCar(2);
    Reward("unlock_selected_car_via_ads");
    EXPECT_EQ(record().cash, 0) << "a reward for an owned car changes no coins";
    EXPECT_EQ(garage->priceText->text, "SELECTED");
}

TEST_F(MenuScreensTest, TheThirdUnlockAllAdvertUnlocksEveryCar) {
    OpenGarage();
    EXPECT_EQ(garage->CurrentUnlockAllCarsViaAdsCounter->text, "3");
    Reward("unlock_all_cars_via_ads");
    EXPECT_EQ(garage->CurrentUnlockAllCarsViaAdsCounter->text, "2");
    Reward("unlock_all_cars_via_ads");
    EXPECT_EQ(garage->CurrentUnlockAllCarsViaAdsCounter->text, "1");
    EXPECT_TRUE(record().iscarlocked[1]);
    Reward("unlock_all_cars_via_ads");
    EXPECT_EQ(record().iscarlocked, (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(garage->UnlockAllCarsViaAds->activeSelf());
    EXPECT_EQ(Saved().CurrentUnlockViaAdsCounter, 0);
    EXPECT_EQ(Saved().iscarlocked, record().iscarlocked);
}

TEST_F(MenuScreensTest, PaintsAreBoughtOnceAndPaintTheShownCar) {
    OpenGarage();
    garage->PaintShopPanel();
    record().cash = 1000;
    garage->paint_clicked(3);  // 400
    EXPECT_TRUE(ConfirmPurchasePanel::IsOpen());
    EXPECT_EQ(ConfirmPurchasePanel::Instance->ItemImage->color, garage->show_colors[3])
        << "only previewed";
    EXPECT_NE(garage->matPaints[0]->color, garage->show_colors[3]);
    garage->paint_clicked(5);  // another paint while the prompt is open: the prompt sells 5
    garage->purchase_paint();
    garage->purchase_paint();
    EXPECT_EQ(record().cash, 1000 - garage->PaintPrices[5]);
    EXPECT_FALSE(record().ispaintlocked[5]);
    EXPECT_TRUE(record().ispaintlocked[3]);
    EXPECT_EQ(garage->matPaints[0]->color, garage->show_colors[5]) << "bought paint applied";
    EXPECT_EQ(garage->paint_price_to_show[5]->text, "Owned");
    EXPECT_EQ(Saved().ispaintlocked[5], false);
}

TEST_F(MenuScreensTest, EnvironmentTilesAndTheirAdvertUnlocks) {
    record().EnvironmentUnlockViaAds.Set(Env::City, false);
    TopBar::Instance->OpenEnvironmentSelection();
    EnvironmentSelectionScreen* screen = EnvironmentSelectionScreen::Instance.get();
    ASSERT_EQ(screen->EnvironmentSelectors.size(), 3u);
    std::vector<Env> order;
    for (const auto& tile : screen->EnvironmentSelectors) order.push_back(tile->environment_name);
    EXPECT_EQ(order, (std::vector<Env>{Env::Desert, Env::Beach, Env::City}));
    EnvironmentSelector& beach = *screen->EnvironmentSelectors[1];
    EnvironmentSelector& city = *screen->EnvironmentSelectors[2];
    EXPECT_TRUE(beach.UnlockViaAdsGameobject->activeSelf());
    EXPECT_TRUE(city.ComingSoonObject->activeSelf());
    EXPECT_FALSE(city.environment_selector_btn->interactable);

    Reward("UnlockEnvironment_Beach");
    EXPECT_TRUE(beach.environment_unlocked);
    EXPECT_FALSE(beach.locked_state->activeSelf());
    EXPECT_FALSE(city.environment_unlocked) << "only the tile named";
    EXPECT_EQ(Saved().EnvironmentUnlocked.Get(Env::Beach), 1);
}

TEST_F(MenuScreensTest, TheLevelGridShowsStarsLocksAndTheNextLevel) {
    record().SelectedEnvironment = Env::Desert;
    record().UnlockedLevelIndex.Set(Env::Desert, 2);
    record().SetLevelStarScore("Level_1", 3);
    record().SetLevelStarScore("Level_2", 1);
    TopBar::Instance->openLevelSelection();
    LevelSelectionScreen* screen = LevelSelectionScreen::Instance.get();
    ASSERT_EQ(screen->LevelTileItems.size(), 10u);
    const auto tile = [&](int n) -> uiLevels& { return *screen->LevelTileItems[n - 1]; };
    EXPECT_FLOAT_EQ(tile(1).Stars->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(tile(2).Stars->fillAmount(), 0.33f);
    EXPECT_FLOAT_EQ(tile(3).Stars->fillAmount(), 0.0f);
    EXPECT_TRUE(tile(3).level_btn->interactable);
    EXPECT_FALSE(tile(3).locked_state->activeSelf());
    EXPECT_TRUE(tile(4).locked_state->activeSelf());
    EXPECT_FALSE(tile(4).level_btn->interactable);
    EXPECT_EQ(tile(7).levl_no->text, "LEVEL 7");

    uiLevels* first = &tile(1);
    screen->SetupLevelSelectionScreen(Env::Desert);
    EXPECT_EQ(&tile(1), first) << "the same environment again only refreshes";
    record().LevelCount.Set(Env::Beach, 4);
    screen->SetupLevelSelectionScreen(Env::Beach);
    EXPECT_EQ(screen->LevelTileItems.size(), 4u);
}

}  // namespace
}  // namespace sc::test
