#pragma once
// The ambient and fog colours of one environment.

#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace sc {

struct EnvironmentLight {
    Color SkyColor;       ///< ambient light from above
    Color EquatorColor;   ///< ambient light from the sides
    Color FogColor;

    friend bool operator==(const EnvironmentLight&, const EnvironmentLight&) = default;

    static void Describe(Fields<EnvironmentLight>& f) {
        f.add("SkyColor", &EnvironmentLight::SkyColor)
            .add("EquatorColor", &EnvironmentLight::EquatorColor)
            .add("FogColor", &EnvironmentLight::FogColor);
    }
};

}  // namespace sc
