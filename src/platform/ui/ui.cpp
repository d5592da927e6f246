#include "platform/ui/ui.h"

#include "platform/engine/component_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sc {

void RegisterUiComponents() {
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Image>("Image");
}

}  // namespace sc
