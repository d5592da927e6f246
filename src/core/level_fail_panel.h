#pragma once
// The panel of a failed level. On LevelFail it shows what the attempt earned (50 a coin and a
// flip, no challenge points), credits it once and saves, switches the level's sounds off and
// plays the fail sound. Restart, Home, and skipping to the next level for a rewarded advert
// ("SkipLevel"). Buttons work only while the panel is on screen and no panel is leaving.

#include <string>

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/ui/text.h"

namespace sc {

class LevelFailPanel final : public BaseComponent {
public:
    Ref<Text> challegne, front_f, back_f, collected, totalCoinsText;
    std::string f_mod_sound_name;
    OnUserEarnedReward* OnUserEarnedRewardEvent = nullptr;
    sc::OnGameStateChanged* OnGameStateChangedEvent = nullptr;
    bool rewardCredited = false;  ///< the attempt's coins are in the balance
    bool skipRequested = false;   ///< "SkipLevel" was asked for from this panel

    void OnEnable() override;
    void OnDisable() override;

    void HandleOnGameStateChangedEvent(GameState gameState);
    void RestartButton();
    void HomeButton();
    void SkipLevelUsingAds();
    /// Does nothing; kept for the layouts that bind it.
    void WatchVideoButton() {}
    void HandleUserEarnedReward(std::string rewardInfo);

    static void Describe(Fields<LevelFailPanel>& f);
};

}  // namespace sc
