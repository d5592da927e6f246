#pragma once
// The panel of a completed level. Until its screen is built it keeps the results it is given.

#include "core/base_component.h"

namespace sc {

class LevelCompletePanel final : public BaseComponent {
public:
    int front_flips = 0;  ///< front flips of the attempt, as given to set_stats
    int back_flips = 0;   ///< back flips
    int coins = 0;        ///< coins collected
    int stars = 0;        ///< stars earned
    int setStatsCalls = 0;  ///< how often set_stats was called

    /// Takes the results of the completed level.
    void set_stats(int front_flip_count, int back_flip_count, int coinsToAdd, int starsToShow);
};

}  // namespace sc
