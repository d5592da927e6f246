/*
 * Picks a fixed wait by environment and level, 5 seconds unless a shorter case applies.
 */
#include "core/level_end_delays.h"

namespace sc {

float CompleteDelay(GameplayEnvironment environment, int level) {
    switch (environment) {
        case GameplayEnvironment::Desert: return level == 3 || level == 6 ? 2 : 5;
        case GameplayEnvironment::Beach: return 4;
        default: return 5;
    }
}

float FailDelay(GameplayEnvironment environment, int level) {
    switch (environment) {
        // Desert level 6 waits 3 s here but 2 s after a finish.
        case GameplayEnvironment::Desert: return level == 3 ? 2 : level == 6 ? 3 : 5;
        case GameplayEnvironment::Beach: return level == 2 ? 2 : 5;
        default: return 5;
    }
}

}  // namespace sc
