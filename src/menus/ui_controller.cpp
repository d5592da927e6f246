/*
 * Drives the menu's navigation from a registry of panels and a stack of the opened ones. Opening
 * pushes a panel and enables it without hiding what is below; BackButton disables the top, pops
 * it, runs the fix-ups for the screen underneath and then enables that. The stack normally rests
 * on the exit prompt with the main menu above it, so Back from the main menu lands on the prompt.
 * Each state change is written to the controller, to MenuScreenState and to the list kept for the
 * run.
 */
#include "menus/ui_controller.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "core/loading_screen.h"
#include "core/panel_actions.h"
#include "menus/garage_panel_screen.h"
#include "menus/main_menu_screen.h"
#include "menus/top_bar.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/ui/ui_event_system.h"
#include "save/hub.h"

namespace sc {
namespace {

// Compared with PanelName(), so these must match the names of the panel objects exactly.
constexpr const char* kMainMenuPanel = "MainMenuPanel";
constexpr const char* kGaragePanel = "GaragePanel";
constexpr const char* kExitPromptPanel = "ExitPromptPanel";

bool BackPressed() {
    return Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back) ||
           Input::GetButtonDown(GamepadButton::B);
}

}  // namespace

void UiController::Awake() { Instance = this; }

void UiController::OnEnable() { Instance = this; }

void UiController::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
    BaseComponent::OnDestroy();
}

void UiController::Update() {
    if (BackPressed() && !UiEventSystem::keyboardTaken()) BackButton();  // Esc ends a typed edit
}

void UiController::AddPanel(std::type_index type, MenuPanel& panel) {
    // try_emplace keeps the first entry. The same panel may register again without a warning; a
    // different one of the same class is logged and left out.
    auto [it, added] = panels.try_emplace(type, &panel);
    if (!added && it->second.get() != &panel)
        Log::Warning("UiController: a second {0} is not registered", panel.PanelName());
}

void UiController::Open(MenuPanel& panel) {
    // Must come before Push: afterwards the panel is on top and the opening would not be recorded.
    if (Top() != &panel) opened_.push_back(panel.PanelName());
    Push(panel);
    panel.enableThis();
}

bool UiController::OpenNamed(const std::string& objectName) {
    // The map is keyed by class, so a name needs a walk through the entries. Empty references are
    // passed over.
    for (const auto& [type, panel] : panels) {
        if (panel && panel->PanelName() == objectName) {
            Open(*panel);
            return true;
        }
    }
    Log::Warning("UiController: no screen {0} to open", objectName);
    return false;
}

void UiController::Push(MenuPanel& panel) {
    // Only the top is compared. Pushing A, B and then A again gives A, B, A, and Back visits each
    // of them in turn.
    if (Top() != &panel) backPanelStack.emplace_back(&panel);
}

MenuPanel* UiController::Top() const {
    // Null for an empty stack differs from every panel's address, which lets the first Push
    // through.
    return backPanelStack.empty() ? nullptr : backPanelStack.back().get();
}

void UiController::Pop() {
    if (!backPanelStack.empty()) backPanelStack.pop_back();
}

void UiController::Close(MenuPanel& panel) {
    panel.disableThis();
    // Removes each entry of the panel, as Push allows the same one at several depths.
    std::erase_if(backPanelStack, [&](const Ref<MenuPanel>& entry) { return entry.get() == &panel; });
}

void UiController::SetUIState(UIState newState) {
    CurrentUIState = newState;
    MenuScreenState::CurrentUIState = newState;
    shown_.push_back({newState, Time::unscaledTime()});
    Log::Info("UIState Changed: {0}", EnumName(newState));
}

// For a stack of exit prompt, main menu and garage, the first Back hides the garage and shows the
// main menu. The second hides the main menu and reaches the prompt. A third takes the prompt
// branch, which answers No instead of popping.
void UiController::BackButton() {
    MenuPanel* top = Top();
    if (!top) return;
    // Checked before the stack is touched, so a Back during the advert changes nothing and can
    // simply be pressed again.
    if (RewardedVideoPending()) {
        Log::Info("Back waits for the rewarded advert on {0}", top->PanelName());
        return;
    }
    Log::Info("Back from panel: {0}", top->PanelName());
    if (top->PanelName() == kExitPromptPanel) {
        // Back on the prompt answers it No, banners and all.
        if (!top->CallOperation("ExitNo")) DeclineExit(*top);
        return;
    }
    if (backPanelStack.size() == 1) return;  // the base screen stays: never a menu of nothing
    currentOpenedPanel = top;
    top->disableThis();
    const std::string from = top->PanelName();
    Pop();
    // At least two entries were there before Pop, so the stack is not empty here.
    MenuPanel* below = Top();
    currentOpenedPanel = below;
    const std::string& to = below->PanelName();
    MenuScreenState::currentOpenedPanel = to;
    Log::Info("Going back from: {0} to {1}", from, to);
    if (to == kMainMenuPanel) ArriveOnMainMenu();
    if (to == kGaragePanel) SetUIState(UIState::Garage);
    if (to == kExitPromptPanel) {
        SetUIState(UIState::Exit);
        // Held as a Ref because the advert may answer after the prompt is gone; the callback tests
        // it before use.
        Ref<MenuPanel> prompt(below);
        if (Ads_Manager* ads = Ads_Manager::Instance.get()) {
            ads->ShowInterstitial(2, [prompt](bool shown) {
                // Without an advert the small banner gives way to the large one. HandleExitEnable
                // is called either way, so the prompt does not depend on an advert having been
                // shown.
                if (!shown && Ads_Manager::Instance) {
                    Ads_Manager::Instance->HideSmallAdmobBanner();
                    Ads_Manager::Instance->ShowLargeAdmobBanner();
                }
                if (prompt) prompt->CallOperation("HandleExitEnable");
            });
        }
    }
    if (from == kGaragePanel || to == kGaragePanel || to == "Shop" || to == "ConfirmPurchasePanel")
        if (GaragePanelScreen* garage = GetPanel<GaragePanelScreen>()) garage->DisableConfirmPanels();
    // Enabled last, so the screen comes up with the state label and the fix-ups already in place.
    below->enableThis();
}

void UiController::ArriveOnMainMenu() {
    SetUIState(UIState::MainMenu);
    if (LoadingScreen* loading = LoadingScreen::Instance.get()) loading->AnimGotoMainMenu();
    if (TopBar* bar = GetPanel<TopBar>()) bar->change_btn_img(false);
    // Puts the garage back on the saved choice: after browsing car 3 with car 1 selected, it is
    // given index 1. The record is needed for that, hence the HUB test.
    if (GaragePanelScreen* garage = GetPanel<GaragePanelScreen>(); garage && HUB::Instance())
        garage->browsingCar(HUB::Instance()->database.currentlySelectedCarIndex);
    if (MainMenuScreen* menu = GetPanel<MainMenuScreen>()) menu->HandleAdFrameView();
}

void UiController::DeclineExit(MenuPanel& prompt) {
    prompt.disableThis();
    HomeButton();
    if (MenuPanel* menu = Top()) {
        currentOpenedPanel = menu;
        MenuScreenState::currentOpenedPanel = menu->PanelName();
        menu->enableThis();
    }
}

void UiController::BuildBase() {
    // Copied because HomeButton empties the stack. With only the daily reward open, the result is
    // exit prompt, main menu, daily reward, so Back from the reward finds the main menu.
    const std::vector<Ref<MenuPanel>> above = backPanelStack;
    HomeButton();
    const std::vector<Ref<MenuPanel>> base = backPanelStack;
    for (const Ref<MenuPanel>& panel : above) {
        // A base panel that was already on the stack is skipped, otherwise it would appear twice.
        const bool inBase = std::find(base.begin(), base.end(), panel) != base.end();
        if (panel && !inBase) Push(*panel);
    }
}

// Changes the stack alone: no panel is shown or hidden, which is left to the caller.
void UiController::HomeButton() {
    MenuPanel* prompt = nullptr;
    MenuPanel* menu = nullptr;
    for (const auto& [type, panel] : panels) {
        if (!panel) continue;
        if (panel->PanelName() == kExitPromptPanel) prompt = panel.get();
        if (panel->PanelName() == kMainMenuPanel) menu = panel.get();
    }
    EmptyStack();
    // The prompt goes in first so that the main menu ends on top of it.
    if (prompt) Push(*prompt);
    if (menu) Push(*menu);
}

}  // namespace sc
