#pragma once
// The coins an attempt of a level earns, as the level's panels show and credit them: 50 for
// each collected coin, each front flip and each back flip, and 500 challenge points for a
// completed level.

#include "platform/ui/text.h"

namespace sc {

struct LevelReward {
    static constexpr int kPerCoin = 50;
    static constexpr int kPerFlip = 50;
    static constexpr int kChallenge = 500;

    int frontFlips = 0;  ///< front flips of the attempt
    int backFlips = 0;   ///< back flips of the attempt
    int coins = 0;       ///< coins collected
    bool completed = false;  ///< the level was finished: the challenge points are earned

    int front() const { return kPerFlip * frontFlips; }
    int back() const { return kPerFlip * backFlips; }
    int collected() const { return kPerCoin * coins; }
    int challenge() const { return completed ? kChallenge : 0; }
    int total() const { return front() + back() + collected() + challenge(); }

    /// The game manager's tallies of this attempt; a level without a game manager earns nothing.
    static LevelReward OfAttempt(bool completed);
};

/// "+N", as every reward line shows an amount.
std::string RewardLine(int amount);

/// Writes the reward to the panel's five lines ("+N" lines, the total as a plain number); a
/// missing text is skipped.
void ShowReward(const LevelReward& reward, Text* challenge, Text* front, Text* back,
                Text* collected, Text* total);

}  // namespace sc
