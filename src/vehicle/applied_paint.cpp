/*
 * Keeps one colour per car in a process-wide map; painting again overwrites.
 */
#include "vehicle/applied_paint.h"

#include <map>

namespace sc {
namespace {

std::map<VehicleType, Color>& Paints() {
    // Built on first use, whatever the order in which other statics start.
    static std::map<VehicleType, Color> paints;
    return paints;
}

}  // namespace

void AppliedPaint::Set(VehicleType car, Color colour) { Paints()[car] = colour; }

std::optional<Color> AppliedPaint::Of(VehicleType car) {
    auto it = Paints().find(car);
    if (it == Paints().end()) return std::nullopt;
    return it->second;
}

}  // namespace sc
