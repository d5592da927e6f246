/*
 * Ties a button's enabled state to whether a rewarded advert is ready, and follows a press through
 * to its outcome. In the gameplay scene a press sets pressPending_ and runs RewardAction; the
 * reward event then turns that into RewardClaimed, while the failure event clears it and offers
 * the button again. In other scenes neither flag is set, and the advert-shown event drives the
 * checks instead. CheckForRewardAvailability is the shared step that recomputes the button from
 * these flags and Ads_Manager.
 */
#include "ads/reward_btn_handler.h"

#include "ads/ads_manager.h"
#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

constexpr int kGameplayScene = 3;

}  // namespace

void RewardBtnHandler::Awake() {
    // OnEnable picks its listeners by this index, so it must be set by then; left at 0, the
    // gameplay scene would get the wrong set.
    ActiveScene = Engine::Current().scenes().activeScene().buildIndex;
}

void RewardBtnHandler::Start() { CheckForRewardAvailability(); }

bool RewardBtnHandler::InGameplay() const { return ActiveScene == kGameplayScene; }

void RewardBtnHandler::OnEnable() {
    if (InGameplay()) {
        if (OnGameStateChangedEvent)
            OnGameStateChangedEvent->AddListener(*this, &RewardBtnHandler::HandleGameStateChanged);
        if (OnUserEarnedRewardEvent)
            OnUserEarnedRewardEvent->AddListener(*this, &RewardBtnHandler::HandleReward);
        if (OnRewardedAdFailedToShowEvent)
            OnRewardedAdFailedToShowEvent->AddListener(*this, &RewardBtnHandler::HandleRewardFailed);
    } else if (OnAdShownEvent) {
        OnAdShownEvent->AddListener(*this, &RewardBtnHandler::HandleAdShown);
    }
}

void RewardBtnHandler::OnDisable() {
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->RemoveListener(*this, &RewardBtnHandler::HandleGameStateChanged);
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->RemoveListener(*this, &RewardBtnHandler::HandleReward);
    if (OnRewardedAdFailedToShowEvent)
        OnRewardedAdFailedToShowEvent->RemoveListener(*this, &RewardBtnHandler::HandleRewardFailed);
    if (OnAdShownEvent) OnAdShownEvent->RemoveListener(*this, &RewardBtnHandler::HandleAdShown);
}

void RewardBtnHandler::CheckForRewardAvailability() {
    const Ads_Manager* ads = Ads_Manager::Instance.get();
    // An unpaid press blocks the button just as a claimed reward does, so a recheck that comes due
    // meanwhile cannot enable it again.
    const bool available =
        !(InGameplay() && (RewardClaimed || pressPending_)) && ads && ads->RewardIsAvailable();
    Button* button = RewardBtn.get();
    if (!button) {
        const GameManager* game = GameManager::Instance.get();
        Log::Info("RewardBtn: reference is not available: {0}",
                  game ? game->GetGameState() : GameState::Loading);
        return;
    }
    button->interactable = available;
    if (available) return;
    // A claimed reward cannot be undone here, so further checks would be pointless.
    if (InGameplay() && RewardClaimed) return;
    // With the defaults, a button that finds no advert at Start is checked five more times, 3
    // seconds apart, and then rests after about 15 seconds until an event calls in. Finding an
    // advert does not restore the count.
    if (retryCounter < maxRetryCounter) {
        ++retryCounter;
        Invoke("CheckForRewardAvailability", kRecheckSeconds);
    }
}

void RewardBtnHandler::OnClickHandler() {
    Ads_Manager* ads = Ads_Manager::Instance.get();
    // Asks again at the press, because the advert or the connection may have gone since the last
    // check.
    if (!ads || !ads->RewardIsAvailable() || !Ads_Manager::IsInternetConnection()) return;
    if (!InGameplay()) {
        if (Button* button = RewardBtn.get()) button->interactable = false;
        InvokeAll(RewardAction, name());
    } else if (!RewardClaimed && !pressPending_) {
        if (Button* button = RewardBtn.get()) button->interactable = false;
        // Set before the action runs, so that an outcome raised during the call would still find
        // the press pending.
        pressPending_ = true;
        InvokeAll(RewardAction, name());
    }
    Log::Info("OnClickHandler(): {0}", RewardClaimed);
}

void RewardBtnHandler::HandleGameStateChanged(GameState state) {
    // Respawn too: the offer's button must show whether an advert is ready now.
    if (state == GameState::Paused || state == GameState::LevelComplete ||
        state == GameState::LevelFail || state == GameState::Respawn)
        CheckForRewardAvailability();
}

void RewardBtnHandler::HandleAdShown(bool shown) {
    if (shown) retryCounter = 0;
    CheckForRewardAvailability();
}

void RewardBtnHandler::HandleReward(std::string /*key: one rewarded advert shows at a time*/) {
    // The event reaches every listening button; only the one that was pressed may spend its claim.
    if (!pressPending_) return;
    pressPending_ = false;
    RewardClaimed = true;
    if (Button* button = RewardBtn.get()) button->interactable = false;
}

void RewardBtnHandler::HandleRewardFailed() {
    if (!pressPending_) return;
    // Must be cleared before the check below, which would otherwise keep the button disabled. The
    // retry count restarts because checks made during the press may have used it up.
    pressPending_ = false;
    retryCounter = 0;
    CheckForRewardAvailability();
}

void RewardBtnHandler::Describe(Fields<RewardBtnHandler>& f) {
    f.add("RewardBtn", &RewardBtnHandler::RewardBtn)
        .add("OnGameStateChangedEvent", &RewardBtnHandler::OnGameStateChangedEvent)
        .add("OnAdShownEvent", &RewardBtnHandler::OnAdShownEvent)
        .add("OnUserEarnedRewardEvent", &RewardBtnHandler::OnUserEarnedRewardEvent)
        .add("OnRewardedAdFailedToShowEvent", &RewardBtnHandler::OnRewardedAdFailedToShowEvent)
        .add("RewardAction", &RewardBtnHandler::RewardAction)
        .add("maxRetryCounter", &RewardBtnHandler::maxRetryCounter);
    f.op("OnClickHandler", &RewardBtnHandler::OnClickHandler)
        .op("CheckForRewardAvailability", &RewardBtnHandler::CheckForRewardAvailability);
}

}  // namespace sc
