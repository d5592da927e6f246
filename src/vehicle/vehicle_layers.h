#pragma once
// The layers the car's rules depend on. Fail volumes sit on their own layer so that the wheels
// never take them for ground: a car that falls onto one meets it with its body and fails,
// instead of driving on along it.

#include "platform/physics/physics.h"

namespace sc {

/// Layer of every volume tagged "fail"; named "Fail" in the templates.
inline constexpr int kFailLayer = 8;
inline constexpr const char* kFailLayerName = "Fail";

/// What the wheels' ground probes hit: every raycast layer but the fail volumes'.
inline constexpr int kWheelGroundLayers = Physics::kDefaultRaycastLayers & ~(1 << kFailLayer);

/// Names the car's layers; once at start-up, before any template is read.
void NameVehicleLayers();

}  // namespace sc
