/*
 * Enters the vehicle component types in the component registry under string names, after naming
 * the fail layer.
 */
#include "vehicle/vehicle_components.h"

#include "platform/engine/component_registry.h"
#include "vehicle/car_controller.h"
#include "vehicle/change_materials.h"
#include "vehicle/collision_check.h"
#include "vehicle/exhaust_smoke.h"
#include "vehicle/flip_meter.h"
#include "vehicle/flip_reward_effect.h"
#include "vehicle/inputs.h"
#include "vehicle/keep_rotation.h"
#include "vehicle/reset_rotation.h"
#include "vehicle/user_vehicle_control.h"
#include "vehicle/vehicle_layers.h"
#include "vehicle/wheel.h"

namespace sc {

// Ties the layer number the wheel mask is built from to the name used in templates, so the two
// must agree.
void NameVehicleLayers() {
    Layers::SetLayerName(kFailLayer, kFailLayerName);
}

// The layer name goes first because it has to exist before any template is read. Each string is
// the key its type is registered under: a class can be renamed freely, but changing its string
// breaks lookups by the old one.
void RegisterVehicleComponents() {
    NameVehicleLayers();
    ComponentRegistry::Register<CarController>("CarController");
    ComponentRegistry::Register<Wheel>("Wheel");
    ComponentRegistry::Register<CollisionCheck>("CollisionCheck");
    ComponentRegistry::Register<Inputs>("Inputs");
    ComponentRegistry::Register<ExhaustSmoke>("ExhaustSmoke");
    ComponentRegistry::Register<ChangeMaterials>("ChangeMaterials");
    ComponentRegistry::Register<KeepRotation>("KeepRotation");
    ComponentRegistry::Register<ResetRotation>("ResetRotation");
    ComponentRegistry::Register<UserVehicleControl>("UserVehicleControl");
    ComponentRegistry::Register<FlipMeter>("FlipMeter");
    ComponentRegistry::Register<FlipRewardEffect>("FlipRewardEffect");
}

}  // namespace sc
