// The menu screens in the menu scene: buying and unlocking cars and paints against the balance,
// the environment tiles and their unlocks, the level grid's locks and stars.

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "core/gameplay_world.h"
#include "menus/confirmation_panels.h"
#include "menus/daily_reward_panel.h"
#include "menus/environment_selection_screen.h"
#include "menus/garage_panel_screen.h"
#include "menus/level_selection_screen.h"
#include "menus/paint_shop.h"
#include "menus/top_bar.h"
#include "menus/ui_controller.h"
#include "platform/ads/house_ad_view.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "save/save_manager.h"
#include "vehicle/car_controller.h"

namespace sc::test {
namespace {

using Env = GameplayEnvironment;

// Runs the real menu scene inside a GameplayWorld. Tests reach the screens through their static
// instances, change the live record directly, and compare it with Saved, which reads the file
// back, to prove that a purchase was written and not just held in memory.
class MenuScreensTest : public ::testing::Test {
protected:
    MenuScreensTest() {
        EXPECT_TRUE(world.engine.scenes().LoadScene(2));
        world.RunFor(3.5);  // the first visit's intro
        garage = GaragePanelScreen::Instance.get();
    }
    GameData& record() { return world.record(); }
    void Reward(const std::string& key) {
        // Raises the event a finished rewarded advert raises, so unlocks can be tested without
        // loading or watching one. The key tells the listeners which reward it is.
        world.engine.events().Get<OnUserEarnedReward>("OnUserEarnedReward")->InvokeEvent(key);
    }
    /// The record as the save file has it now.
    GameData Saved() {
        GameData saved;
        SaveManager::LoadData(saved, HUB::Instance()->default_data);
        return saved;
    }
    /// The calendar the first arrival opens over the menu, out of the way of the pointer and keys.
    /// The first visit's calendar closed, as its X button does.
    void HideDailyReward() {
        if (DailyReward* daily = DailyReward::Instance.get()) daily->ClosePanel();
    }
    /// A key pressed and released, a frame each, as a keyboard player does.
    void Press(Key key) {
        // Down and up go into separate frames, because a press and release within one frame could
        // cancel out before the menu sees the key held.
        for (bool down : {true, false}) {
            world.engine.SetInputHook([key, down] {
                Input::BeginEvents();
                Input::SetKey(key, down);
                Input::EndEvents(static_cast<float>(GameplayWorld::kFrame));
            });
            world.engine.Frame(GameplayWorld::kFrame);
        }
        // Without clearing it, the hook would send the release again on every later frame.
        world.engine.SetInputHook({});
    }
    /// A finger down and up on the middle of the object's rectangle.
    void Tap(const Ref<GameObject>& object) {
        // A fatal assertion in a helper returns from the helper only; the calling test carries on,
        // with the failure recorded.
        ASSERT_TRUE(object);
        // Taken once, before the touch, so the finger lifts where it went down even if the press
        // moves or rescales the object.
        const Vec2 at = object->GetComponent<RectTransform>()->ScreenCenter();
        for (bool down : {true, false}) {
            world.engine.SetInputHook([at, down] {
                Input::BeginEvents();
                Input::SetTouch(1, at, down);
                Input::EndEvents(static_cast<float>(GameplayWorld::kFrame));
                // Dispatches the touch to the UI in the same frame, after the input events have
                // been closed.
                UiEventSystem::Process();
            });
            world.engine.Frame(GameplayWorld::kFrame);
        }
        world.engine.SetInputHook({});
    }
    void OpenGarage() {
        TopBar::Instance->openGarage();
        world.RunFor(0.1);
    }

    GameplayWorld world;
    // Points into the menu scene and is not owned here. It is set once the scene has loaded and
    // its intro has run.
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
    // No purchase prompt was opened, so confirming must buy nothing: car 2 stays locked and the
    // coins stay.
    garage->PurchaseCar();
    EXPECT_TRUE(record().iscarlocked[2]);
    EXPECT_EQ(record().cash, price - 1);

    // The exact price is enough, which together with the refusal at price - 1 pins the limit from
    // both sides.
    record().cash = price;
    garage->CheckCarForPurchase();
    EXPECT_TRUE(ConfirmPurchasePanel::IsOpen());
    garage->browsingCar(3);  // what the prompt was opened for is bought, not what is shown now
    garage->PurchaseCar();
    // The first confirmation uses up the pending purchase. The second must neither charge again
    // nor buy car 3, which is the one being browsed.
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

// The counter starts at 3 and drops by one per reward. Cars stay locked at 2 and 1; at 0 all four
// open together, the offer disappears, and both the counter and the locks are saved.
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
    // Clicking a locked paint shows its colour in the prompt only. The car's material must keep
    // its colour until the purchase is confirmed.
    EXPECT_EQ(ConfirmPurchasePanel::Instance->ItemImage->color, garage->show_colors[3])
        << "only previewed";
    EXPECT_NE(garage->matPaints[0]->color, garage->show_colors[3]);
    // Unlike browsing another car, which leaves the car prompt as it was, a second paint click
    // replaces what is on sale. Only the price of paint 5 is taken and paint 3 stays locked.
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

TEST_F(MenuScreensTest, TheGarageShowsTheDrivenCarsModelsOnATurntableThatOnlyDraws) {
    OpenGarage();
    GameObject* stage = garage->stage.get();
    ASSERT_TRUE(stage && stage->activeInHierarchy());
    // The main camera belongs to the turntable stage, so hiding the stage takes the camera away
    // too, as the end of the test checks.
    EXPECT_EQ(&Camera::main()->transform().root().gameObject(), stage);
    EXPECT_FALSE(GameObject::Find("MenuBackdrop")) << "the flat backdrop makes way";
    garage->browsingCar(2);
    for (int car = 0; car < 4; ++car)
        EXPECT_EQ(garage->carModels[car]->activeInHierarchy(), car == 2) << car;
    // The monster truck as the gameplay builds it, with nothing left that is not drawn.
    GameObject& truck = *garage->carModels[2];
    EXPECT_GT(truck.GetComponentsInChildren<MeshRenderer>().size(), 5u);
    // Anything besides a renderer or a transform, such as a script or a physics part, would let a
    // display model act in the menu, so each component is checked by its type.
    for (const Component* part : truck.GetComponentsInChildren<Component>(true))
        EXPECT_TRUE(dynamic_cast<const MeshRenderer*>(part) || dynamic_cast<const Transform*>(part))
            << part->gameObject().name();
    EXPECT_FALSE(CarController::Instance) << "no car of the menu drives";
    const Quat before = truck.transform().rotation();
    world.RunFor(1);
    // Inverse of the old rotation times the new one is the turn made in between. It must exceed 5
    // degrees after one second, whatever angle the model started at.
    EXPECT_GT(glm::angle(glm::inverse(before) * truck.transform().rotation()), glm::radians(5.0f))
        << "the turntable turns";

    TopBar::Instance->BackBtn();
    world.RunFor(0.1);
    EXPECT_FALSE(stage->activeInHierarchy());
    EXPECT_EQ(Camera::main(), nullptr) << "the other screens draw no 3D";
    EXPECT_TRUE(GameObject::Find("MenuBackdrop"));
}

TEST_F(MenuScreensTest, ThePaintScreenPaintsTheModelAndTheCarDrivenLater) {
    record().cash = 1000;
    OpenGarage();
    garage->PaintShopPanel();
    PaintShop* paints = PaintShop::Instance.get();
    ASSERT_TRUE(paints && paints->gameObject().activeInHierarchy());
    EXPECT_EQ(UiController::Instance->Top(), paints);
    EXPECT_EQ(UiController::Instance->GetCurrentUIState(), UIState::Shop_Paint);
    EXPECT_FALSE(paints->carsPanel[0]->activeSelf()) << "the car panel makes way";
    EXPECT_TRUE(garage->stage->activeInHierarchy()) << "the car stays in view";

    // The paint screen passes the choice on to the garage, which holds the prompt, so the purchase
    // is confirmed there: 1000 - 250 leaves 750.
    paints->paint_clicked(2);  // 250, bought through the garage's prompt
    garage->purchase_paint();
    EXPECT_EQ(record().cash, 750);
    // Copied by value, so the comparison after the level has loaded does not reach back into the
    // garage.
    const Color green = garage->show_colors[2];
    EXPECT_EQ(garage->matPaints[0]->color, green) << "painted at once";
    EXPECT_FALSE(garage->coin_img[2]->activeSelf()) << "owned: no price";
    EXPECT_TRUE(garage->coin_img[3]->activeSelf());
    ASSERT_TRUE(ItemUnlocked::IsOpen()) << "the new paint announced over the paint screen";
    // The announcement lies on top of the paint screen and has to go first; closing it must bring
    // back the paint screen, not the garage.
    ItemUnlocked::Instance->ClosePanel();
    EXPECT_EQ(UiController::Instance->Top(), paints);

    paints->BackToGarage();
    EXPECT_EQ(UiController::Instance->Top(), garage);
    EXPECT_EQ(UiController::Instance->GetCurrentUIState(), UIState::Garage);
    EXPECT_FALSE(paints->gameObject().activeSelf());
    EXPECT_TRUE(paints->carsPanel[0]->activeSelf());

    // Level and scene are set in this order because the gameplay scene needs to know which level
    // to build when it loads.
    record().SetLevelToLoad(1);
    ASSERT_TRUE(world.engine.scenes().LoadScene(3));
    world.RunFor(0.5);
    ASSERT_TRUE(CarController::Instance);
    // The colour is read from the driven car's own body, not from the garage material, to show
    // that the paint reached the gameplay scene.
    const auto* body = CarController::Instance->transform().Find("Body")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(body->color, green) << "the paint stays on the car until the game closes";
}

TEST_F(MenuScreensTest, TheKeyboardAloneBuysAndAppliesAPaint) {
    record().cash = 300;
    // The calendar opens over the menu on a first visit and would take the key presses meant for
    // the buttons below.
    HideDailyReward();
    // Each arrow press counts on where the focus starts on that screen, so changing the button
    // order or the first selected button means changing this sequence.
    Press(Key::Down);    // Play to the garage button
    Press(Key::Return);  // the garage
    EXPECT_EQ(UiController::Instance->Top(), garage);
    Press(Key::Right);   // Play to Paint
    Press(Key::Return);  // the paint screen
    PaintShop* paints = PaintShop::Instance.get();
    ASSERT_EQ(UiController::Instance->Top(), paints);
    Press(Key::Right);   // red (owned) to blue, 250
    Press(Key::Return);  // the paint prompt
    ASSERT_TRUE(ConfirmPurchasePanel::IsOpen()) << "the prompt takes the keys";
    Press(Key::Return);  // confirm, the first choice of the prompt
    // 300 - 250: the paint was paid for once.
    EXPECT_EQ(record().cash, 50);
    EXPECT_EQ(garage->matPaints[0]->color, garage->show_colors[1]);
    ASSERT_TRUE(ItemUnlocked::IsOpen());
    // Escape closes one layer per press: announcement, paint screen, garage, then the main menu is
    // left.
    Press(Key::Escape);  // the announcement of the new paint
    EXPECT_EQ(UiController::Instance->Top(), paints);
    Press(Key::Escape);
    EXPECT_EQ(UiController::Instance->Top(), garage);
    Press(Key::Escape);
    EXPECT_EQ(UiController::Instance->GetCurrentUIState(), UIState::MainMenu);
}

TEST_F(MenuScreensTest, TouchAloneOpensThePaintScreenAppliesAPaintAndGoesBack) {
    // Owned before the garage opens, so a tap on the swatch applies the paint at once, with no
    // prompt and no coins involved.
    record().ispaintlocked[6] = false;
    HideDailyReward();
    OpenGarage();
    Tap(garage->customizeButton);
    PaintShop* paints = PaintShop::Instance.get();
    ASSERT_EQ(UiController::Instance->Top(), paints);
    Tap(Ref<GameObject>(&paints->transform().Find("Box/Grid/Paint6/Swatch")->gameObject()));
    EXPECT_EQ(garage->matPaints[0]->color, garage->show_colors[6]);
    Tap(Ref<GameObject>(&paints->transform().Find("Box/Back")->gameObject()));
    EXPECT_EQ(UiController::Instance->Top(), garage);
}

TEST_F(MenuScreensTest, BackAndCloseWaitForARewardedAdvertAskedFor) {
    OpenGarage();
    garage->browsingCar(1);
    // A rewarded advert has to be ready before the request below, or there would be nothing to
    // show.
    ASSERT_TRUE(world.LoadAdvert(AdFormat::Rewarded));
    garage->UnlockSelectedCarViaAds();
    EXPECT_TRUE(world.ads().RewardedRequestPending());
    // Back must be ignored while the request is pending, because the garage is the screen that
    // receives the reward.
    TopBar::Instance->BackBtn();  // during the 2 s wait: the watched advert would be lost
    EXPECT_EQ(UiController::Instance->Top(), garage);
    EXPECT_TRUE(garage->gameObject().activeSelf());
    // The 2 s wait, then the time the advert must be watched, then a small margin. The car is
    // unlocked by now although the advert is still on screen.
    world.RunFor(2 + AdNetwork::Current().settings().rewardSeconds + 0.2);
    EXPECT_FALSE(record().iscarlocked[1]) << "paid to the garage, which stayed";
    GameObject* advert = GameObject::Find("HouseFullScreenAd");
    ASSERT_TRUE(advert);
    advert->GetComponent<HouseAdView>()->Close();
    world.RunFor(0.1);
    EXPECT_FALSE(world.ads().RewardedRequestPending());
    ASSERT_TRUE(ItemUnlocked::IsOpen()) << "the car announced";
    TopBar::Instance->BackBtn();
    EXPECT_FALSE(ItemUnlocked::IsOpen()) << "Back works again: the announcement first";
    EXPECT_EQ(UiController::Instance->Top(), garage);
    TopBar::Instance->BackBtn();
    EXPECT_NE(UiController::Instance->Top(), garage) << "Back works again";
}

TEST_F(MenuScreensTest, EnvironmentTilesAndTheirAdvertUnlocks) {
    // Set before the screen opens, since the tiles are filled from the record: a city without an
    // advert unlock shows as coming soon and cannot be pressed.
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
    EXPECT_EQ(city.environment_image->sprite.path(),
              "AvailableEnvironmentImages/AvailableEnvironmentImage/City.png");

    // The tile is named by the end of the key, so Beach opens and City stays shut. The unlock is
    // stored as the number 1.
    Reward("UnlockEnvironment_Beach");
    EXPECT_TRUE(beach.environment_unlocked);
    EXPECT_FALSE(beach.locked_state->activeSelf());
    EXPECT_FALSE(city.environment_unlocked) << "only the tile named";
    EXPECT_EQ(Saved().EnvironmentUnlocked.Get(Env::Beach), 1);
}

TEST_F(MenuScreensTest, TheLevelGridShowsStarsLocksAndTheNextLevel) {
    record().SelectedEnvironment = Env::Desert;
    // The index counts from 0, so 2 opens levels 1 to 3 and level 4 is the first one locked.
    record().UnlockedLevelIndex.Set(Env::Desert, 2);
    record().SetLevelStarScore("Level_1", 3);
    record().SetLevelStarScore("Level_2", 1);
    TopBar::Instance->openLevelSelection();
    LevelSelectionScreen* screen = LevelSelectionScreen::Instance.get();
    ASSERT_EQ(screen->LevelTileItems.size(), 10u);
    // Looks the tile up on every call, so after a switch of environment it returns the new grid's
    // tiles. Levels count from 1.
    const auto tile = [&](int n) -> uiLevels& { return *screen->LevelTileItems[n - 1]; };
    EXPECT_FLOAT_EQ(tile(1).Stars->fillAmount(), 1.0f);
    // One star fills exactly 0.33, not a third; EXPECT_FLOAT_EQ is strict enough to tell the two
    // apart.
    EXPECT_FLOAT_EQ(tile(2).Stars->fillAmount(), 0.33f);
    EXPECT_FLOAT_EQ(tile(3).Stars->fillAmount(), 0.0f);
    EXPECT_TRUE(tile(3).level_btn->interactable);
    EXPECT_FALSE(tile(3).locked_state->activeSelf());
    EXPECT_TRUE(tile(4).locked_state->activeSelf());
    EXPECT_FALSE(tile(4).level_btn->interactable);
    EXPECT_EQ(tile(7).levl_no->text, "LEVEL 7");
    EXPECT_EQ(tile(7).level_image->sprite.path(), "LevelSelectionImages/Desert/Level_7.png")
        << "the game's own picture of the level";

    // The same address after the second setup shows that the tiles were kept and not built again.
    uiLevels* first = &tile(1);
    screen->SetupLevelSelectionScreen(Env::Desert);
    EXPECT_EQ(&tile(1), first) << "the same environment again only refreshes";
    // One level more than the ten seen so far, to reach a level that has no picture file.
    record().LevelCount.Set(Env::Beach, 11);
    screen->SetupLevelSelectionScreen(Env::Beach);
    EXPECT_EQ(screen->LevelTileItems.size(), 11u);
    EXPECT_EQ(tile(2).level_image->sprite.path(), "LevelSelectionImages/Beach/Level_2.png");
    EXPECT_FALSE(tile(11).level_image->sprite) << "a level without a picture keeps its colour";
}

}  // namespace
}  // namespace sc::test
