#include "menus/menus_components.h"

#include "menus/settings_panel.h"
#include "menus/ui_controller.h"
#include "platform/engine/component_registry.h"

namespace sc {

void RegisterMenusComponents() {
    ComponentRegistry::Register<UiController>("UiController");
    ComponentRegistry::Register<SettingsPanel>("SettingsPanel");
}

}  // namespace sc
