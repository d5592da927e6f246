/*
 * Binds each concrete menu component type to a string in the component registry. The strings
 * repeat the class names letter for letter. Only types and names are handed over here, no objects,
 * and the abstract role of a screen, MenuPanel, has no entry of its own.
 */
#include "menus/menus_components.h"

#include "menus/button_spam_handler.h"
#include "menus/confirmation_panels.h"
#include "menus/controls_screen.h"
#include "menus/credentials.h"
#include "menus/daily_reward_panel.h"
#include "menus/environment_selection_screen.h"
#include "menus/exit_prompt_panel.h"
#include "menus/garage_panel_screen.h"
#include "menus/garage_stage.h"
#include "menus/leader_board.h"
#include "menus/level_selection_screen.h"
#include "menus/main_menu_screen.h"
#include "menus/paint_shop.h"
#include "menus/service_links.h"
#include "menus/settings_panel.h"
#include "menus/top_bar.h"
#include "menus/ui_controller.h"
#include "platform/engine/component_registry.h"

namespace sc {

// A new menu component needs its header included above and a line here. The compiler checks the
// type but not the string, so a misspelt name still builds.
void RegisterMenusComponents() {
    ComponentRegistry::Register<UiController>("UiController");
    ComponentRegistry::Register<SettingsPanel>("SettingsPanel");
    ComponentRegistry::Register<ControlsScreen>("ControlsScreen");
    ComponentRegistry::Register<DailyReward>("DailyReward");
    ComponentRegistry::Register<DailyRewardBtn>("DailyRewardBtn");
    ComponentRegistry::Register<ExitPromptPanel>("ExitPromptPanel");
    ComponentRegistry::Register<EmailUs>("EmailUs");
    ComponentRegistry::Register<Credentials>("Credentials");
    ComponentRegistry::Register<LeaderBoard>("LeaderBoard");
    ComponentRegistry::Register<LeaderBoardItem>("LeaderBoardItem");
    ComponentRegistry::Register<MainMenuScreen>("MainMenuScreen");
    ComponentRegistry::Register<TopBar>("TopBar");
    ComponentRegistry::Register<GaragePanelScreen>("GaragePanelScreen");
    ComponentRegistry::Register<GarageStage>("GarageStage");
    ComponentRegistry::Register<PaintShop>("PaintShop");
    ComponentRegistry::Register<EnvironmentSelectionScreen>("EnvironmentSelectionScreen");
    ComponentRegistry::Register<EnvironmentSelector>("EnvironmentSelector");
    ComponentRegistry::Register<LevelSelectionScreen>("LevelSelectionScreen");
    // The small first letter is part of the class name, and the string keeps it.
    ComponentRegistry::Register<uiLevels>("uiLevels");
    ComponentRegistry::Register<ConfirmPurchasePanel>("ConfirmPurchasePanel");
    ComponentRegistry::Register<NotEnoughCashPanel>("NotEnoughCashPanel");
    ComponentRegistry::Register<ItemUnlocked>("ItemUnlocked");
    ComponentRegistry::Register<ConfirmPanelEvent>("ConfirmPanelEvent");
    ComponentRegistry::Register<ButtonSpamHandler>("ButtonSpamHandler");
}

}  // namespace sc
