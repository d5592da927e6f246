#include "menus/menus_components.h"

#include "menus/environment_selection_screen.h"
#include "menus/garage_panel_screen.h"
#include "menus/level_selection_screen.h"
#include "menus/main_menu_screen.h"
#include "menus/top_bar.h"
#include "menus/ui_controller.h"
#include "platform/engine/component_registry.h"

namespace sc {

void RegisterMenusComponents() {
    ComponentRegistry::Register<UiController>("UiController");
    ComponentRegistry::Register<MainMenuScreen>("MainMenuScreen");
    ComponentRegistry::Register<TopBar>("TopBar");
    ComponentRegistry::Register<GaragePanelScreen>("GaragePanelScreen");
    ComponentRegistry::Register<EnvironmentSelectionScreen>("EnvironmentSelectionScreen");
    ComponentRegistry::Register<EnvironmentSelector>("EnvironmentSelector");
    ComponentRegistry::Register<LevelSelectionScreen>("LevelSelectionScreen");
    ComponentRegistry::Register<uiLevels>("uiLevels");
}

}  // namespace sc
