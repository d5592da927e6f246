#include "menus/menus_components.h"

#include "menus/daily_reward_panel.h"
#include "menus/settings_panel.h"
#include "menus/ui_controller.h"
#include "platform/engine/component_registry.h"

namespace sc {

void RegisterMenusComponents() {
    ComponentRegistry::Register<UiController>("UiController");
    ComponentRegistry::Register<SettingsPanel>("SettingsPanel");
    ComponentRegistry::Register<DailyReward>("DailyReward");
    ComponentRegistry::Register<DailyRewardBtn>("DailyRewardBtn");
}

}  // namespace sc
