#include "menus/menus_components.h"

#include "menus/credentials.h"
#include "menus/daily_reward_panel.h"
#include "menus/exit_prompt_panel.h"
#include "menus/leader_board.h"
#include "menus/service_links.h"
#include "menus/settings_panel.h"
#include "menus/ui_controller.h"
#include "platform/engine/component_registry.h"

namespace sc {

void RegisterMenusComponents() {
    ComponentRegistry::Register<UiController>("UiController");
    ComponentRegistry::Register<SettingsPanel>("SettingsPanel");
    ComponentRegistry::Register<DailyReward>("DailyReward");
    ComponentRegistry::Register<DailyRewardBtn>("DailyRewardBtn");
    ComponentRegistry::Register<ExitPromptPanel>("ExitPromptPanel");
    ComponentRegistry::Register<EmailUs>("EmailUs");
    ComponentRegistry::Register<Credentials>("Credentials");
    ComponentRegistry::Register<LeaderBoard>("LeaderBoard");
    ComponentRegistry::Register<LeaderBoardItem>("LeaderBoardItem");
}

}  // namespace sc
