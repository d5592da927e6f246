#pragma once
// What each quality level draws. A weak device (level 0) saves the sun's shadow, three
// quarters of the particles and half the scene's pixels (two thirds of the width and height,
// scaled up); level 2 draws everything at full resolution.

#include "platform/engine/render_settings.h"

namespace sc {

struct RenderQuality {
    bool shadows = true;
    int shadowMapSize = 1024;    ///< texels along each side
    float particleFraction = 1;  ///< of each emitter's rate and particle budget
    float resolutionScale = 1;   ///< of the window's pixels the 3D scene is drawn at

    /// The settings of a quality level, 0..2 (outside: the nearer end).
    static RenderQuality ForLevel(int level) {
        if (level <= 0) return {false, 0, 0.25f, 0.67f};
        if (level == 1) return {true, 512, 0.5f, 0.85f};
        return {true, 1024, 1.0f, 1.0f};
    }
    /// The settings of the current QualitySettings level.
    static RenderQuality Current() { return ForLevel(QualitySettings::GetQualityLevel()); }
};

}  // namespace sc
