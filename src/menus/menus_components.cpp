#include "menus/menus_components.h"

#include "menus/ui_controller.h"
#include "platform/engine/component_registry.h"

namespace sc {

void RegisterMenusComponents() { ComponentRegistry::Register<UiController>("UiController"); }

}  // namespace sc
