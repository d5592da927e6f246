// The purchase prompt, the not-enough-cash notice and the announcement in the menu scene, as a
// player reaches them: the keyboard, a controller and the mouse, the top bar's back button they
// hide, and the guard on a paying button; the daily reward and the exit prompt by the keys.

#include <algorithm>

#include <gtest/gtest.h>

#include "core/gameplay_world.h"
#include "menus/button_spam_handler.h"
#include "menus/confirmation_panels.h"
#include "menus/daily_reward_panel.h"
#include "menus/exit_prompt_panel.h"
#include "menus/garage_panel_screen.h"
#include "menus/top_bar.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

namespace sc::test {
namespace {

// Loads the menu scene and feeds input the way the player loop does. A test hands events to Frame,
// the hook passes them to Input during that frame, and the UI then reacts to them. The tests start
// with the daily reward open over the main menu.
class ConfirmationPanelsTest : public ::testing::Test {
protected:
    ConfirmationPanelsTest() {
        Input::Reset();
        world.engine.SetInputHook([this] {  // as the player loop feeds the devices
            Input::BeginEvents();
            // The stored function is cleared before it runs, so its events are fed in one frame
            // and not repeated in the next.
            if (nextInput) std::exchange(nextInput, nullptr)();
            Input::EndEvents(static_cast<float>(GameplayWorld::kFrame));
            UiEventSystem::Process();
        });
        EXPECT_TRUE(world.engine.scenes().LoadScene(2));
        world.RunFor(3.5);  // the first visit's intro, which brings up the daily reward
        garage = GaragePanelScreen::Instance.get();
    }
    void OpenGarage() {
        // The calendar opened by the intro is closed first, so that it does not lie over the
        // garage. The garage is then left showing car 1, the one that the purchase tests buy or
        // refuse.
        DailyReward::Instance->ClosePanel();
        TopBar::Instance->openGarage();
        world.RunFor(0.1);
        garage->browsingCar(1);
    }
    // Input is shared by all tests, so a key or gamepad left over here would reach the next one.
    ~ConfirmationPanelsTest() override { Input::Reset(); }

    /// One frame of the player loop with `events` fed in.
    void Frame(std::function<void()> events) {
        // The frame that follows uses the function up before this returns, so callers may capture
        // their local variables by reference.
        nextInput = std::move(events);
        world.engine.Frame(GameplayWorld::kFrame);
    }
    void PressKey(Key key) {
        // Press and release go into separate frames, so that the UI can see each change.
        Frame([&] { Input::SetKey(key, true); });
        Frame([&] { Input::SetKey(key, false); });
    }
    void ClickAt(const char* path) {
        // The path is searched for under the not-enough-cash notice, so this helper works for that
        // panel alone.
        GameObject* panel = &NotEnoughCashPanel::Instance->gameObject();
        Transform* found = panel->transform().Find(path);
        ASSERT_TRUE(found);
        const Vec2 centre = found->gameObject().GetComponent<RectTransform>()->ScreenCenter();
        // The pointer is moved in a frame of its own, so it is already over the button when the
        // press arrives.
        Frame([&] { Input::SetMousePosition(centre); });
        Frame([&] { Input::SetMouseButton(0, true); });
        Frame([&] { Input::SetMouseButton(0, false); });
    }
    GameData& record() { return world.record(); }
    bool BackShown() const {
        return TopBar::Instance->gameObject().transform().Find("Back")->gameObject().activeSelf();
    }

    GameplayWorld world;
    std::function<void()> nextInput;  // fed to Input in the next frame
    GaragePanelScreen* garage = nullptr;
};

TEST_F(ConfirmationPanelsTest, TheDailyRewardIsClaimedWithEnterAndClosedWithEscape) {
    ASSERT_TRUE(DailyReward::Instance->gameObject().activeSelf());
    EXPECT_FALSE(BackShown()) << "the calendar's X closes it, not the top bar's QUIT";
    const int cash = record().cash;
    PressKey(Key::Return);  // the highlight starts on the one day that can be claimed
    EXPECT_EQ(record().cash, cash + 500);
    EXPECT_EQ(DailyReward::Instance->Day[0]->ClaimRewardText->text, "Claimed");
    // A second panel is opened and closed over the calendar. Closing it must not bring the back
    // button into view while the calendar is still open.
    AnnounceItem("UNLOCKED", "A PANEL OVER IT", {});
    ItemUnlocked::Instance->ClosePanel();
    EXPECT_FALSE(BackShown()) << "still under the calendar";
    PressKey(Key::Escape);
    EXPECT_FALSE(DailyReward::Instance->gameObject().activeSelf());
    EXPECT_TRUE(BackShown());
    EXPECT_EQ(UiController::Instance->Top()->PanelName(), "MainMenuPanel");
}

TEST_F(ConfirmationPanelsTest, EnterBuysEscapeClosesTheAnnouncementAndTheBackButtonWaits) {
    OpenGarage();
    // The car costs 1500, so 2000 is enough and leaves the 500 checked after the purchase.
    record().cash = 2000;
    EXPECT_TRUE(BackShown());
    garage->CheckCarForPurchase();
    garage->CheckCarForPurchase();
    world.RunFor(0.05);
    ASSERT_TRUE(ConfirmPurchasePanel::IsOpen());
    // The panel stack decides what Escape closes. A prompt pushed twice would still be in it after
    // being answered once.
    const auto& stack = UiController::Instance->backPanelStack;
    EXPECT_EQ(std::count(stack.begin(), stack.end(), ConfirmPurchasePanel::Instance), 1)
        << "opened twice, pushed once";
    EXPECT_FALSE(BackShown()) << "the prompt's own buttons answer it";
    PressKey(Key::Return);  // the highlight starts on BUY
    EXPECT_FALSE(record().iscarlocked[1]);
    EXPECT_EQ(record().cash, 500);
    EXPECT_FALSE(ConfirmPurchasePanel::IsOpen());
    ASSERT_TRUE(ItemUnlocked::IsOpen());
    EXPECT_EQ(ItemUnlocked::Instance->UnlockedText->text, "GREEN ROCKET");
    EXPECT_TRUE(ItemUnlocked::Instance->UnlockedImage->sprite) << "the car's picture";
    // Escape must close the announcement and nothing more; the garage below stays open and is on
    // top again.
    PressKey(Key::Escape);
    EXPECT_FALSE(ItemUnlocked::IsOpen());
    EXPECT_TRUE(garage->gameObject().activeSelf());
    EXPECT_EQ(UiController::Instance->Top(), garage);
    EXPECT_TRUE(BackShown());
}

TEST_F(ConfirmationPanelsTest, TheControllerAnswersNoAndTheMouseClosesTheNotice) {
    OpenGarage();
    Input::AddGamepad(0);
    record().cash = 2000;
    garage->CheckCarForPurchase();
    world.RunFor(0.05);
    // The highlight starts on BUY, so one step to the right moves it to NO, and A then presses it.
    Frame([] { Input::SetGamepadButton(0, GamepadButton::DpadRight, true); });
    Frame([] { Input::SetGamepadButton(0, GamepadButton::DpadRight, false); });
    Frame([] { Input::SetGamepadButton(0, GamepadButton::A, true); });
    Frame([] { Input::SetGamepadButton(0, GamepadButton::A, false); });
    EXPECT_FALSE(ConfirmPurchasePanel::IsOpen());
    EXPECT_TRUE(record().iscarlocked[1]) << "NO buys nothing";
    EXPECT_EQ(record().cash, 2000);

    // With 10 coins against a price of 1500 the same call opens the notice instead of the prompt,
    // and 1500 - 10 gives the 1490 in its text.
    record().cash = 10;
    garage->CheckCarForPurchase();
    world.RunFor(0.05);
    ASSERT_TRUE(NotEnoughCashPanel::IsOpen());
    EXPECT_EQ(NotEnoughCashPanel::Instance->MessageText->text,
              "It costs 1500 coins. You need 1490 more.");
    ClickAt("Card/Ok");
    EXPECT_FALSE(NotEnoughCashPanel::IsOpen());
    EXPECT_EQ(UiController::Instance->Top(), garage) << "back on the garage below";
    EXPECT_EQ(record().cash, 10);
}

TEST_F(ConfirmationPanelsTest, BackOnTheMainMenuBringsTheExitPromptWithItsAdvertFrame) {
    // With the calendar out of the way the main menu is on top, so Escape brings up the exit
    // prompt.
    DailyReward::Instance->ClosePanel();
    PressKey(Key::Escape);
    const ExitPromptPanel* prompt = UiController::Instance->GetPanel<ExitPromptPanel>();
    ASSERT_TRUE(prompt && prompt->gameObject().activeSelf());
    EXPECT_FALSE(TopBar::Instance->gameObject().activeSelf()) << "its QUIT would answer No";
    world.RunFor(0.1);  // no interstitial to show: the large banner, framed
    EXPECT_TRUE(prompt->AdFrame->activeSelf());
    EXPECT_TRUE(world.ads().LargeBannerVisible());
    PressKey(Key::Escape);  // Back on the prompt answers No
    EXPECT_FALSE(prompt->gameObject().activeSelf());
    EXPECT_TRUE(TopBar::Instance->gameObject().activeSelf());
    EXPECT_EQ(UiController::Instance->Top()->PanelName(), "MainMenuPanel");
    EXPECT_FALSE(world.ads().LargeBannerVisible()) << "the menu's small banner again";
}

TEST_F(ConfirmationPanelsTest, AGuardedButtonPaysOnceInTwoSeconds) {
    GameObject& object = GameObject::Create("PayingButton");
    Button& button = object.AddComponent<Button>();
    // The binding names its operation as text. The one chosen adds a fixed 1000 coins, so the cash
    // shows how many clicks got through.
    OperationBinding pay;
    pay.target = TopBar::Instance.get();
    pay.operation = "addCashDebugButton";  // 1000 coins a click
    button.onClick = {pay};
    object.AddComponent<ButtonSpamHandler>();
    // Gives the guard a few frames to start before the first click.
    world.RunFor(0.05);
    const int cash = record().cash;
    button.Click();
    button.Click();
    // The third click comes 1.5 s after the first and is still blocked, so three clicks have paid
    // once.
    world.RunFor(1.5);
    button.Click();
    EXPECT_EQ(record().cash, cash + 1000) << "once within two seconds";
    EXPECT_TRUE(button.interactable) << "the guard leaves the screen's state alone";
    // This is 2.1 s after the click that paid but 0.6 s after the blocked one. The next click
    // pays, so the two seconds run from the paid click and a blocked click does not start them
    // again.
    world.RunFor(0.6);
    button.Click();
    EXPECT_EQ(record().cash, cash + 2000) << "and again after them";
}

}  // namespace
}  // namespace sc::test
