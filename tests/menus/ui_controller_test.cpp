// The menu screen controller: registry, back stack, labels, and the keys that go back.

#include <gtest/gtest.h>

#include "menus/ui_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"

namespace sc::test {
namespace {

// The controller registers panels by class, so the tests need a separate class for each screen,
// even though the classes add nothing.
class PromptPanel final : public MenuPanel {};
class MainPanel final : public MenuPanel {};
class GaragePanel final : public MenuPanel {};
class PaintPanel final : public MenuPanel {};
class SettingsPanel final : public MenuPanel {};

// Sets up a controller with five hidden panels and the stack a player meets in the main menu: the
// exit prompt at the bottom and the menu above it.
class UiControllerTest : public ::testing::Test {
protected:
    UiControllerTest() {
        // The list of shown states is static, so entries from an earlier test would spoil the
        // label comparison.
        UiController::ClearShownStates();
        controller = &GameObject::Create("UiController").AddComponent<UiController>();
        prompt = &Panel<PromptPanel>("ExitPromptPanel");
        menu = &Panel<MainPanel>("MainMenuPanel");
        garage = &Panel<GaragePanel>("GaragePanel");
        paint = &Panel<PaintPanel>("PaintShop");
        settings = &Panel<SettingsPanel>("SettingsPanel");
        // This puts the prompt and the menu on the stack. The prompt stays hidden until Back is
        // pressed on the menu.
        controller->HomeButton();
        menu->enableThis();
    }
    template <class T>
    T& Panel(const char* name) {
        GameObject& object = GameObject::Create(name);
        // The object is switched off before the panel is added, so no screen is visible until
        // something opens it.
        object.SetActive(false);
        T& panel = object.AddComponent<T>();
        controller->AddPanel(panel);
        return panel;
    }
    std::vector<MenuPanel*> Stack() const {
        std::vector<MenuPanel*> out;
        // The list runs from the bottom of the stack to the top, so its last entry is the current
        // screen.
        for (const auto& panel : controller->backPanelStack) out.push_back(panel.get());
        return out;
    }
    bool Shown(MenuPanel* panel) const { return panel->gameObject().activeSelf(); }

    Engine engine;
    UiController* controller = nullptr;
    MenuPanel *prompt, *menu, *garage, *paint, *settings;
};

TEST_F(UiControllerTest, RegistersOnePanelPerClass) {
    EXPECT_EQ(controller->GetPanel<GaragePanel>(), garage);
    GameObject& other = GameObject::Create("GaragePanel");
    // A second panel of a class already registered is ignored, so a duplicate in the scene cannot
    // replace the one in use.
    controller->AddPanel(other.AddComponent<GaragePanel>());
    EXPECT_EQ(controller->GetPanel<GaragePanel>(), garage) << "the first stays registered";
    class Unregistered final : public MenuPanel {};
    EXPECT_EQ(controller->GetPanel<Unregistered>(), nullptr);
    EXPECT_EQ(UiController::Instance.get(), controller);
}

TEST_F(UiControllerTest, BackUnwindsTheStackWithTheLabelOfEachScreen) {
    EXPECT_EQ(Stack(), (std::vector<MenuPanel*>{prompt, menu}));
    controller->OpenPanel<GaragePanel>();
    controller->OpenPanel<GaragePanel>();
    controller->OpenPanel<PaintPanel>();
    EXPECT_EQ(Stack(), (std::vector<MenuPanel*>{prompt, menu, garage, paint}))
        << "opening a screen twice in a row pushes it once";
    EXPECT_TRUE(Shown(paint));

    controller->BackButton();
    EXPECT_FALSE(Shown(paint));
    EXPECT_TRUE(Shown(garage));
    EXPECT_EQ(controller->GetCurrentUIState(), UIState::Garage);

    // The garage hides itself while it is still on top of the stack. Back must still remove it and
    // show the menu, not merely use up a press on a hidden screen.
    garage->disableThis();
    controller->BackButton();
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(controller->GetCurrentUIState(), UIState::MainMenu);
    EXPECT_EQ(MenuScreenState::currentOpenedPanel, "MainMenuPanel");

    controller->OpenPanel<SettingsPanel>();
    // A screen without a label leaves the previous one in place, so the state still reads MainMenu
    // while settings are open.
    EXPECT_EQ(controller->GetCurrentUIState(), UIState::MainMenu) << "settings set no label";
    controller->BackButton();
    EXPECT_EQ(controller->GetCurrentUIState(), UIState::MainMenu);

    controller->BackButton();
    EXPECT_FALSE(Shown(menu));
    EXPECT_TRUE(Shown(prompt)) << "the exit prompt at once";
    EXPECT_EQ(controller->GetCurrentUIState(), UIState::Exit);
    EXPECT_EQ(MenuScreenState::CurrentUIState, UIState::Exit) << "what the ad manager reads";

    // Back on the exit prompt declines it: never an empty stack with nothing on screen.
    controller->BackButton();
    EXPECT_FALSE(Shown(prompt));
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(Stack(), (std::vector<MenuPanel*>{prompt, menu}));
    // The first press brings the prompt up again and the second declines it, so a round trip must
    // leave the stack unchanged.
    controller->BackButton();
    controller->BackButton();
    EXPECT_EQ(Stack(), (std::vector<MenuPanel*>{prompt, menu})) << "no prompt stacked twice";

    std::vector<UIState> labels;
    for (const ShownUIState& shown : UiController::ShownStates()) labels.push_back(shown.state);
    // Seven Back presses give five entries. The first three record Garage, MainMenu and MainMenu,
    // the fourth and sixth record Exit, and the two that decline the prompt record nothing.
    // Opening a screen records nothing either.
    EXPECT_EQ(labels, (std::vector<UIState>{UIState::Garage, UIState::MainMenu, UIState::MainMenu,
                                            UIState::Exit, UIState::Exit}));
}

TEST_F(UiControllerTest, BackNeverLeavesTheMenuWithNoScreen) {
    // With an empty stack Back has nothing to close, so the visible menu stays and nothing is
    // pushed.
    controller->EmptyStack();
    controller->BackButton();
    EXPECT_TRUE(Shown(menu));
    EXPECT_TRUE(Stack().empty());
    controller->Push(*menu);
    controller->BackButton();
    EXPECT_TRUE(Shown(menu)) << "the base screen stays when there is no exit prompt below";
    EXPECT_EQ(Stack(), (std::vector<MenuPanel*>{menu}));
}

TEST_F(UiControllerTest, TheBaseIsBuiltBelowAScreenOpenedBeforeIt) {
    controller->EmptyStack();
    controller->OpenPanel<SettingsPanel>();  // the menu's arrival opens a screen first
    // BuildBase slides the prompt and the menu in under the settings screen instead of on top of
    // it, so the open screen stays current.
    controller->BuildBase();
    EXPECT_EQ(Stack(), (std::vector<MenuPanel*>{prompt, menu, settings}));
    controller->BackButton();
    EXPECT_FALSE(Shown(settings));
    EXPECT_EQ(Stack(), (std::vector<MenuPanel*>{prompt, menu})) << "Back closes it first";
}

TEST_F(UiControllerTest, EscTheControllersBAndTheWindowsBackKeyEachGoBackOneScreen) {
    // Each callback takes the down state, so the same loop can press and release a key or a
    // controller button.
    const std::function<void(bool)> presses[] = {
        [](bool down) { Input::SetKey(Key::Escape, down); },
        [](bool down) { Input::SetGamepadButton(0, GamepadButton::B, down); },
        [](bool down) { Input::SetKey(Key::Back, down); },
    };
    Input::Reset();
    // The gamepad is added after the reset, so that controller 0 exists when its B button is
    // pressed.
    Input::AddGamepad(0);
    for (const auto& press : presses) {
        controller->OpenPanel<GaragePanel>();
        Input::BeginEvents();
        press(true);
        Input::EndEvents(0.016f);
        engine.Frame(0.016f);
        // The release runs through a frame of its own and must not count as another Back. A second
        // step would take the menu off the stack and leave the prompt on top.
        Input::BeginEvents();
        press(false);
        Input::EndEvents(0.016f);
        engine.Frame(0.016f);
        EXPECT_FALSE(Shown(garage));
        EXPECT_EQ(Stack(), (std::vector<MenuPanel*>{prompt, menu}));
    }
    Input::Reset();
}

}  // namespace
}  // namespace sc::test
