#include "core/level_complete_panel.h"

namespace sc {

void LevelCompletePanel::set_stats(int front_flip_count, int back_flip_count, int coinsToAdd,
                                   int starsToShow) {
    front_flips = front_flip_count;
    back_flips = back_flip_count;
    coins = coinsToAdd;
    stars = starsToShow;
    ++setStatsCalls;
}

}  // namespace sc
