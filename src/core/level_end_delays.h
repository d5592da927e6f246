#pragma once
// How long a level waits between its end and the panel that follows, by environment and level.

#include "save/gameplay_environment.h"

namespace sc {

/// Seconds of game time from reaching the finish to the level complete panel; level is 1-based.
float CompleteDelay(GameplayEnvironment environment, int level);
/// Seconds of game time from a blast to the respawn offer or the fail panel; level is 1-based.
float FailDelay(GameplayEnvironment environment, int level);

}  // namespace sc
