#pragma once
// Scene-wide look and performance settings, one set per game. Plain values read by the
// renderer each frame; main thread only.

#include <array>
#include <string_view>

#include "platform/engine/math.h"

namespace sc {

/// Fog and ambient light of the current scene.
struct RenderSettings {
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline float fogStartDistance = 0;    ///< metres from the camera, linear fog
    static inline float fogEndDistance = 300;    ///< metres from the camera, full fog
    static inline Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
    static inline Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
    static inline Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
    static inline float exposure = 1;  ///< scales the lit colour before the tone curve
    /// Lit colours above this roll off softly toward 1 instead of clipping; 1: no curve.
    static inline float toneKnee = 0.8f;
};

/// The quality level the renderer draws at.
class QualitySettings {
public:
    static constexpr std::array<std::string_view, 3> names{"Low", "Medium", "High"};

    /// 0 (Low) .. 2 (High).
    static int GetQualityLevel() { return level_; }
    /// Sets the level, clamped to 0..2.
    static void SetQualityLevel(int level) {
        level_ = level < 0 ? 0 : level >= static_cast<int>(names.size())
                                     ? static_cast<int>(names.size()) - 1
                                     : level;
    }

    /// True once the player (or --quality) chose the level; the device tier then leaves it.
    static inline bool chosenByPlayer = false;

private:
    static inline int level_ = 2;
};

/// Settings of the game as a whole.
struct Application {
    /// Frames per second the player loop aims at; -1 leaves it to the platform (display rate).
    static inline int targetFrameRate = -1;
    /// Asks the player loop to end after the current frame.
    static void Quit() { quitRequested = true; }
    static inline bool quitRequested = false;
};

}  // namespace sc
