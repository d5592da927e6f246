/*
 * Connects the pause buttons to the game state, the time scale and the level's sounds. The panel
 * listens for state changes between OnEnable and OnDisable, and the Paused event silences the
 * level and fills in the reward texts. Each button passes TakesPress first; the two that leave the
 * scene must then also win the UI manager's leaving latch.
 */
#include "core/pause_panel.h"

#include "core/game_manager.h"
#include "core/level_reward.h"
#include "core/panel_actions.h"
#include "core/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "telemetry/fba_manager.h"

namespace sc {
namespace {

constexpr const char* kButtonSound = "Store_Open";

// Every pause button first lets game time run again.
bool TakesPress(const char* press) {
    // The check comes before the time scale is touched, so an ignored press cannot set a stopped
    // game running.
    if (!PanelTakesPress(GameState::Paused, press)) return false;
    Time::SetTimeScale(1);
    return true;
}

}  // namespace

void PausePanel::OnEnable() {
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->AddListener(*this, &PausePanel::HandleOnGameStateChangedEvent);
}

void PausePanel::OnDisable() {
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->RemoveListener(*this, &PausePanel::HandleOnGameStateChangedEvent);
}

void PausePanel::HandleOnGameStateChangedEvent(GameState gameState) {
    if (gameState != GameState::Paused) return;
    PauseLevelSounds(true);
    // The reward is worked out afresh on each pause, so the texts follow the attempt's progress.
    ShowReward(LevelReward::OfAttempt(false), challegne.get(), front_f.get(), back_f.get(),
               collected.get(), totalCoinsText.get());
}

void PausePanel::ResumeButton() {
    if (!TakesPress("Resume")) return;
    HideLargeBanner();
    // New sound instances are started before the state changes, so listeners to GamePlay already
    // find them.
    SwitchOnLevelSounds();
    PlayPanelSound(f_mod_sound_name, kButtonSound);
    if (GameManager* game = GameManager::Instance.get()) game->SetGameState(GameState::GamePlay);
    // Lifts the pause that the Paused event put on the music, engine and ambience.
    PauseLevelSounds(false);
}

void PausePanel::RestartButton() {
    // The order matters: BeginLeaving sets the latch, so a press refused by TakesPress must not
    // reach it, or the panel's buttons would go dead with no scene switch coming.
    if (!TakesPress("Restart") || !UIManager::BeginLeaving()) return;
    GameManager* game = GameManager::Instance.get();
    if (FBAManager* analytics = FBAManager::Instance.get(); analytics && game)
        analytics->LogFirebaseEvent("Level_Restart_P",
                                    Format("{0}_Level_Restart", game->CurrentSelectedEnvironment()),
                                    game->GetCurrentLevel());
    HideLargeBanner();
    PlayPanelSound(f_mod_sound_name, kButtonSound);
    SwitchOffLevelSounds();
    // Loading the active scene's own index starts the same level again.
    if (game) game->SwitchScene(ActiveSceneIndex());
}

void PausePanel::HomeButton() {
    if (!TakesPress("Home") || !UIManager::BeginLeaving()) return;
    PlayPanelSound(f_mod_sound_name, kButtonSound);
    SwitchOffLevelSounds();
    HideLargeBanner();
    Log::Info("Going to Home from pause panel");
    // The latch stays taken while the interstitial is pending, so Resume and Restart are refused
    // until the menu scene replaces this one.
    ShowInterstitialThenGoHome(true);
}

void PausePanel::Describe(Fields<PausePanel>& f) {
    f.add("challegne", &PausePanel::challegne)
        .add("front_f", &PausePanel::front_f)
        .add("back_f", &PausePanel::back_f)
        .add("collected", &PausePanel::collected)
        .add("totalCoinsText", &PausePanel::totalCoinsText)
        .add("f_mod_sound_name", &PausePanel::f_mod_sound_name)
        .add("OnGameStateChangedEvent", &PausePanel::OnGameStateChangedEvent);
    f.op("ResumeButton", &PausePanel::ResumeButton)
        .op("RestartButton", &PausePanel::RestartButton)
        .op("HomeButton", &PausePanel::HomeButton);
}

}  // namespace sc
