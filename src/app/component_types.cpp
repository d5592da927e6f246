#include "app/component_types.h"

#include "platform/physics/physics.h"

namespace sc {

void RegisterComponentTypes() {
    RegisterPhysicsComponents();
}

}  // namespace sc
