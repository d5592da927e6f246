#pragma once
// The light of one environment: ambient colours, fog, the sky behind everything and the sun.
// Fields left out keep the scene's own values (a sun intensity of 0 leaves the scene's sun).

#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace sc {

struct EnvironmentLight {
    Color SkyColor;       ///< ambient light from above
    Color EquatorColor;   ///< ambient light from the sides
    Color FogColor;       ///< also the sky's colour at the horizon
    Color GroundColor{0.047f, 0.043f, 0.035f, 1};  ///< ambient light from below
    float FogStartDistance = 90;                   ///< metres from the camera
    float FogEndDistance = 700;                    ///< metres: full fog
    Color BackgroundColor{0.45f, 0.66f, 0.86f, 1};  ///< the sky overhead
    Color SunColor = Color::white;
    float SunIntensity = 0;
    Vec3 SunRotation{50, -30, 0};  ///< Euler degrees

    friend bool operator==(const EnvironmentLight&, const EnvironmentLight&) = default;

    static void Describe(Fields<EnvironmentLight>& f) {
        f.add("SkyColor", &EnvironmentLight::SkyColor)
            .add("EquatorColor", &EnvironmentLight::EquatorColor)
            .add("FogColor", &EnvironmentLight::FogColor)
            .add("GroundColor", &EnvironmentLight::GroundColor)
            .add("FogStartDistance", &EnvironmentLight::FogStartDistance)
            .add("FogEndDistance", &EnvironmentLight::FogEndDistance)
            .add("BackgroundColor", &EnvironmentLight::BackgroundColor)
            .add("SunColor", &EnvironmentLight::SunColor)
            .add("SunIntensity", &EnvironmentLight::SunIntensity)
            .add("SunRotation", &EnvironmentLight::SunRotation);
    }
};

}  // namespace sc
