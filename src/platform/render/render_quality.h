#pragma once
// What each quality level draws. Each level leaves out work of the one above it: level 2 casts
// the sun's shadow twice as far with soft, filtered edges; level 1 halves the particles and
// the shadow map's side and draws the shadow's edges hard; level 0 (a weak device) has no sun
// shadow, a flat sky colour in place of the gradient and a quarter of the particles; each lower
// level draws small detail scenery less far. Every
// level draws at the window's resolution: drawing the scene smaller costs a full-screen copy
// to scale it up, which on a software rasteriser costs more than the pixels saved.

#include "platform/engine/render_settings.h"

namespace sc {

struct RenderQuality {
    bool shadows = true;
    int shadowMapSize = 1024;    ///< texels along each side
    bool smoothShadows = true;   ///< edges filtered over four texels, else hard
    float particleFraction = 1;  ///< of each emitter's rate and particle budget
    float shadowDistance = 60;   ///< metres of view the sun's shadow covers
    bool softShadows = false;    ///< several filtered taps per shadow lookup
    bool skyGradient = true;     ///< false: the sky is one colour
    float detailDistance = 300;  ///< metres: small detail scenery beyond is left out

    /// The settings of a quality level, 0..2 (outside: the nearer end).
    static RenderQuality ForLevel(int level) {
        if (level <= 0) return {false, 0, false, 0.25f, 0, false, false, 150};
        if (level == 1) return {true, 512, false, 0.5f, 60, false, true, 220};
        return {true, 1024, true, 1.0f, 100, true, true, 300};
    }
    /// The settings of the current QualitySettings level.
    static RenderQuality Current() { return ForLevel(QualitySettings::GetQualityLevel()); }
};

}  // namespace sc
