#include "app/component_types.h"

#include "platform/physics/physics_components.h"
#include "platform/render/render_components.h"
#include "platform/ui/ui.h"

namespace sc {

void RegisterComponentTypes() {
    RegisterPhysicsComponents();
    RegisterUiComponents();
    RegisterRenderComponents();
}

}  // namespace sc
