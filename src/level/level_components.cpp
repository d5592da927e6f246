#include "level/level_components.h"

#include "level/level_items_container.h"
#include "platform/engine/component_registry.h"

namespace sc {

void RegisterLevelComponents() {
    ComponentRegistry::Register<LevelItemsContainer>("LevelItemsContainer");
}

}  // namespace sc
