/*
 * Gathers an attempt's tallies into a LevelReward and writes its derived amounts to whichever text
 * lines a panel has.
 */
#include "core/level_reward.h"

#include "core/game_manager.h"
#include "platform/engine/format.h"

namespace sc {

LevelReward LevelReward::OfAttempt(bool completed) {
    LevelReward reward;
    reward.completed = completed;
    if (const GameManager* game = GameManager::Instance.get()) {
        // Copies the tallies as they stand now; later changes in the manager do not reach the
        // returned reward.
        reward.frontFlips = game->frontFlipsToAdd;
        reward.backFlips = game->backflipsToAdd;
        reward.coins = game->coinsToAdd;
    }
    return reward;
}

std::string RewardLine(int amount) { return Format("+{0}", amount); }

// For a failed attempt with 3 coins, collected reads "+150", challenge "+0" and total "150".
void ShowReward(const LevelReward& reward, Text* challenge, Text* front, Text* back,
                Text* collected, Text* total) {
    if (challenge) challenge->text = RewardLine(reward.challenge());
    if (front) front->text = RewardLine(reward.front());
    if (back) back->text = RewardLine(reward.back());
    if (collected) collected->text = RewardLine(reward.collected());
    if (total) total->text = Format("{0}", reward.total());
}

}  // namespace sc
