#include "vehicle/vehicle_components.h"

#include "platform/engine/component_registry.h"
#include "vehicle/car_controller.h"
#include "vehicle/collision_check.h"
#include "vehicle/inputs.h"

namespace sc {

void RegisterVehicleComponents() {
    ComponentRegistry::Register<CarController>("CarController");
    ComponentRegistry::Register<CollisionCheck>("CollisionCheck");
    ComponentRegistry::Register<Inputs>("Inputs");
}

}  // namespace sc
