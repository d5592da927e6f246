#pragma once
// The results screen of a finished level. The game manager hands it the level's results; the
// panel turns them into a coin reward (50 a coin and a flip, 500 challenge points), credits and
// saves it, counts the figures up on screen and reveals the earned stars one by one. It offers
// next level, restart, home, and double coins for a rewarded advert ("Earn2X").
//
// Each level is credited once, whatever is pressed and however often, and so is the doubling;
// both are saved at once. Buttons work only while the panel is on screen (LevelComplete) and no
// panel is leaving the scene.

#include <string>
#include <vector>

#include "core/base_component.h"
#include "core/count_up.h"
#include "core/game_events.h"
#include "platform/engine/routine.h"
#include "platform/ui/text.h"

namespace sc {

class LevelCompletePanel final : public BaseComponent {
public:
    Ref<Text> challegne;       ///< challenge points line, "+N"
    Ref<Text> front_f;         ///< front-flip reward line
    Ref<Text> back_f;          ///< back-flip reward line
    Ref<Text> collected;       ///< coin reward line
    Ref<Text> totalCoinsText;  ///< whole reward
    Ref<Text> level_num_text;  ///< "LEVEL # N"
    std::vector<Ref<GameObject>> stars;  ///< star pictures, hidden at first, in order
    std::string f_mod_sound_name;
    OnUserEarnedReward* OnUserEarnedRewardEvent = nullptr;
    sc::OnGameStateChanged* OnGameStateChangedEvent = nullptr;
    bool restartProcessStarted = false;  ///< blocks a second restart
    int coinsEarnedInLevel = 0;     ///< collected coins × 50
    int challangePointsEarned = 0;  ///< 500 once set
    int totalCoinsEarned = 0;       ///< the whole reward credited
    bool rewardCredited = false;    ///< this level's reward is in the balance
    bool doubleRequested = false;   ///< "Earn2X" was asked for from this panel
    bool rewardDoubled = false;     ///< the "Earn2X" reward was paid

    void OnEnable() override;
    void OnDisable() override;
    /// Advances the count-ups.
    void Update() override;

    /// Credits and shows the results of the completed level; once per level.
    void set_stats(int front_flip_count, int back_flip_count, int coinsToAdd, int starsToShow);
    void NextButton();
    void RestartButton();
    void HomeButton();
    /// Asks for the rewarded advert that doubles the reward.
    void Earn2XReward();
    void HandleUserEarnedReward(std::string rewardInfo);
    void HandleOnGameStateChangedEvent(GameState gameState);

    /// The figures still counting up.
    const std::vector<CountUp>& countUps() const { return countUps_; }

    static void Describe(Fields<LevelCompletePanel>& f);

private:
    /// Counts `text` from `start` to `target`; a count already running on that text gives way.
    void CountUpToTarget(int start, int target, const Ref<Text>& text);
    Routine RevealStars(int count);

    std::vector<CountUp> countUps_;
};

}  // namespace sc
