#pragma once
// The vehicles of the garage, by car index.

#include "platform/engine/enum_names.h"

namespace sc {

enum class VehicleType { RocketCar_Red = 0, RocketCar_Green = 1, MonsterTruck = 2, SchoolBus = 3 };
SC_ENUM_NAMES(VehicleType, RocketCar_Red, RocketCar_Green, MonsterTruck, SchoolBus)

}  // namespace sc
