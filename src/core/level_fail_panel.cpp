/*
 * Reacts to the LevelFail state by showing and crediting the attempt's reward, then waits for one
 * of three ways out. Restart and Home claim the exit at once through UIManager::BeginLeaving.
 * Skipping takes two steps: the button only requests a rewarded video, and the exit is claimed
 * when the matching reward event arrives. Listeners are added and removed with the panel's
 * enabling, so a disabled panel gets neither state changes nor rewards.
 */
#include "core/level_fail_panel.h"

#include "core/game_manager.h"
#include "core/level_reward.h"
#include "core/panel_actions.h"
#include "core/ui_manager.h"
#include "platform/engine/log.h"
#include "telemetry/fba_manager.h"

namespace sc {
namespace {

constexpr const char* kButtonSound = "Store_Open";

bool TakesPress(const char* press) { return PanelTakesPress(GameState::LevelFail, press); }

}  // namespace

void LevelFailPanel::OnEnable() {
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->AddListener(*this, &LevelFailPanel::HandleUserEarnedReward);
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->AddListener(*this, &LevelFailPanel::HandleOnGameStateChangedEvent);
}

void LevelFailPanel::OnDisable() {
    if (OnUserEarnedRewardEvent)
        OnUserEarnedRewardEvent->RemoveListener(*this, &LevelFailPanel::HandleUserEarnedReward);
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->RemoveListener(*this,
                                                &LevelFailPanel::HandleOnGameStateChangedEvent);
}

void LevelFailPanel::HandleOnGameStateChangedEvent(GameState gameState) {
    if (gameState != GameState::LevelFail) return;
    // Passing false leaves out the challenge points: 4 coins and 1 front flip give 200 + 50 = 250,
    // with "+0" on the challenge line.
    const LevelReward reward = LevelReward::OfAttempt(false);
    ShowReward(reward, challegne.get(), front_f.get(), back_f.get(), collected.get(),
               totalCoinsText.get());
    // Guards only the credit. A repeated LevelFail rewrites the lines and plays the sound again
    // but adds no coins.
    if (!rewardCredited) {
        rewardCredited = true;
        CreditCoins(reward.total());
    }
    SwitchOffLevelSounds();
    PlayPanelSound(f_mod_sound_name, "Stage_Failed");
}

void LevelFailPanel::RestartButton() {
    // BeginLeaving is tried last because it takes the exit; a press refused by the state check
    // must not use it up.
    if (!TakesPress("Restart") || !UIManager::BeginLeaving()) return;
    GameManager* game = GameManager::Instance.get();
    // The event needs both objects: the manager supplies the environment and level. Without
    // analytics the restart still goes on.
    if (FBAManager* analytics = FBAManager::Instance.get(); analytics && game)
        analytics->LogFirebaseEvent("Level_Restart_LFP",
                                    Format("{0}_Level_Restart", game->CurrentSelectedEnvironment()),
                                    game->GetCurrentLevel());
    PlayPanelSound(f_mod_sound_name, kButtonSound);
    HideLargeBanner();
    if (game) game->SwitchScene(ActiveSceneIndex());
}

void LevelFailPanel::HomeButton() {
    if (!TakesPress("Home") || !UIManager::BeginLeaving()) return;
    HideLargeBanner();
    PlayPanelSound(f_mod_sound_name, kButtonSound);
    ShowInterstitialThenGoHome(false);
}

// Does not claim the exit, so Restart and Home still work if the advert brings no reward.
void LevelFailPanel::SkipLevelUsingAds() {
    if (!TakesPress("Skip level")) return;
    PlayPanelSound(f_mod_sound_name, kButtonSound);
    HideLargeBanner();
    // Set before the request, so a reward delivered during the call itself would be accepted.
    skipRequested = true;
    RequestRewardedVideo("SkipLevel");
}

void LevelFailPanel::HandleUserEarnedReward(std::string rewardInfo) {
    if (rewardInfo != "SkipLevel") return;
    // The panel must have asked, still be in LevelFail, and win the exit. If Restart or Home has
    // claimed it first, a late reward doesn't start a second scene change.
    if (!skipRequested || !TakesPress("the SkipLevel reward") || !UIManager::BeginLeaving()) return;
    Log::Info("Got inside skip level if condition");
    if (GameManager* game = GameManager::Instance.get()) game->next_level();
}

void LevelFailPanel::Describe(Fields<LevelFailPanel>& f) {
    f.add("challegne", &LevelFailPanel::challegne)
        .add("front_f", &LevelFailPanel::front_f)
        .add("back_f", &LevelFailPanel::back_f)
        .add("collected", &LevelFailPanel::collected)
        .add("totalCoinsText", &LevelFailPanel::totalCoinsText)
        .add("f_mod_sound_name", &LevelFailPanel::f_mod_sound_name)
        .add("OnUserEarnedRewardEvent", &LevelFailPanel::OnUserEarnedRewardEvent)
        .add("OnGameStateChangedEvent", &LevelFailPanel::OnGameStateChangedEvent);
    f.op("RestartButton", &LevelFailPanel::RestartButton)
        .op("HomeButton", &LevelFailPanel::HomeButton)
        .op("SkipLevelUsingAds", &LevelFailPanel::SkipLevelUsingAds)
        .op("WatchVideoButton", &LevelFailPanel::WatchVideoButton);
}

}  // namespace sc
