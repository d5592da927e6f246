#pragma once
// On every button that pays for watching a rewarded advert: keeps the button enabled only while
// an advert is ready, checks again a few times when none is, and in the gameplay scene lets the
// button pay once per level. The level's one use is spent when the reward is paid, not at the
// press, so an advert that fails or is closed early leaves the button usable.

#include <vector>

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/ui/button.h"
#include "platform/ui/operation_binding.h"

namespace sc {

class RewardBtnHandler final : public BaseComponent {
public:
    static constexpr float kRecheckSeconds = 3;

    bool RewardClaimed = false;  ///< paid in this level (gameplay scene only)
    Ref<Button> RewardBtn;
    OnGameStateChanged* OnGameStateChangedEvent = nullptr;
    OnAdShown* OnAdShownEvent = nullptr;
    OnUserEarnedReward* OnUserEarnedRewardEvent = nullptr;
    OnRewardedAdFailedToShow* OnRewardedAdFailedToShowEvent = nullptr;
    std::vector<OperationBinding> RewardAction;  ///< the rewarded-advert request a press makes
    int ActiveScene = 0;
    int retryCounter = 0;
    int maxRetryCounter = 5;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnClickHandler();
    void CheckForRewardAvailability();

    static void Describe(Fields<RewardBtnHandler>& f);

private:
    bool InGameplay() const;
    void HandleGameStateChanged(GameState state);
    void HandleAdShown(bool shown);
    void HandleReward(std::string key);
    void HandleRewardFailed();

    bool pressPending_ = false;  // pressed; the advert has neither paid nor failed yet
};

}  // namespace sc
