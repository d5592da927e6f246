#pragma once
// The state of a level in the gameplay scene. Only the game manager changes it, and every change
// is announced through OnGameStateChanged.

#include <cstdint>

#include "platform/engine/enum_names.h"

namespace sc {

enum class GameState : int32_t {
    Loading = 0,        ///< a scene switch is under way
    CutScene = 1,       ///< opening sequence: intro and countdown
    GamePlay = 2,       ///< the player drives; the only state with the HUD and the small banner
    Paused = 3,         ///< pause panel shown, time stopped
    PreComplete = 4,    ///< finish reached, waiting before the level complete panel
    PreFail = 5,        ///< car blown up, waiting before the respawn offer or the fail panel
    LevelComplete = 6,  ///< level complete panel shown
    LevelFail = 7,      ///< level fail panel shown
    Respawn = 8,        ///< respawn offer shown
};
SC_ENUM_NAMES(GameState, Loading, CutScene, GamePlay, Paused, PreComplete, PreFail, LevelComplete,
              LevelFail, Respawn)

}  // namespace sc
