/*
 * Binds the name "HUB" to its class in the component registry.
 */
#include "save/save_components.h"

#include "platform/engine/component_registry.h"
#include "save/hub.h"

namespace sc {

void RegisterSaveComponents() { ComponentRegistry::Register<HUB>("HUB"); }

}  // namespace sc
