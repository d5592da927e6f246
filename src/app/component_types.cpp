#include "app/component_types.h"

#include "platform/physics/physics_components.h"

namespace sc {

void RegisterComponentTypes() {
    RegisterPhysicsComponents();
}

}  // namespace sc
