#pragma once
// The paint the player applied to each car in the garage during this run. Painting is not
// saved: the body keeps the colour until the game closes, in the garage and on the track alike.

#include <optional>

#include "platform/engine/math.h"
#include "vehicle/vehicle_type.h"

namespace sc {

struct AppliedPaint {
    static void Set(VehicleType car, Color colour);
    /// The colour applied to that car in this run, or nothing: its own colour.
    static std::optional<Color> Of(VehicleType car);
};

}  // namespace sc
